# Makes the demo month from samples/ with quillmarshal-cli (the wizard's imports, then Build Blocks), as
# scripts/run does: cmake -DCLI=... -DSAMPLES=... -DOUT=FILE.qm2 -P make_demo.cmake
file(REMOVE "${OUT}")
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(
  COMMAND "${CLI}" new "${OUT}" --first 2027-04-01 --last 2027-04-30 --group YYZDH8CAZ --crew captains
    --toolbox "${SAMPLES}/YYZ2027.box" --roster "${SAMPLES}/0427perp.ext"
    --absences "${SAMPLES}/0427absp.ext" --next-absences "${SAMPLES}/0527absp.ext"
    --activity "${SAMPLES}/0327actp.ext" --prior-pairings "${SAMPLES}/0327prgp.ext"
    --pairings "${SAMPLES}/APR27.PRG" --lis "${SAMPLES}/APR27P.LIS" --bids "${SAMPLES}/APR27BIDS.csv"
  RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "quillmarshal-cli new failed (${made})")
endif()
execute_process(COMMAND "${CLI}" build "${OUT}" RESULT_VARIABLE built OUTPUT_QUIET ERROR_QUIET)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "quillmarshal-cli build failed (${built})")
endif()
