# Installs a build into DESTDIR (prefix /usr, as the Debian package does) and checks what an installed
# Quillmarshal holds: the programs, the desktop entry and metadata (through their validators), the file
# type's magic against a schedule file the installed tool writes, the man pages and bash completion.
# Variables: BUILD_DIR, DESTDIR, APP_ID, SOURCE_DIR, WITH_GUI.
cmake_minimum_required(VERSION 3.22)

set(failures "")
macro(fail what)
  string(APPEND failures "  ${what}\n")
endmacro()

file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(root ${DESTDIR}/usr)
set(share ${root}/share)

set(expected
  bin/quillmarshal-cli
  share/man/man1/quillmarshal-cli.1.gz
  share/man/man1/quillmarshal.1.gz
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/mime/packages/quillmarshal.xml
  share/icons/hicolor/scalable/apps/quillmarshal.svg
  share/bash-completion/completions/quillmarshal-cli
  share/quillmarshal/samples/APR27.PRG
  share/quillmarshal/samples/APR27P.LIS
  share/quillmarshal/samples/APR27C.LIS
  share/quillmarshal/samples/APR27BIDS.csv
  share/quillmarshal/samples/YYZ2027.box
  share/quillmarshal/samples/0427perp.ext
  share/quillmarshal/samples/0427absc.ext
  share/quillmarshal/samples/README.md)
if(WITH_GUI)
  list(APPEND expected bin/quillmarshal)
endif()
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/quillmarshal.png)
endforeach()
# Every demo file in samples/ is installed.
file(GLOB sample_files RELATIVE ${SOURCE_DIR}/samples ${SOURCE_DIR}/samples/*.ext ${SOURCE_DIR}/samples/*.PRG
     ${SOURCE_DIR}/samples/*.LIS ${SOURCE_DIR}/samples/*.csv ${SOURCE_DIR}/samples/*.box)
foreach(f ${sample_files})
  list(APPEND expected share/quillmarshal/samples/${f})
endforeach()
# So is every file of the help manual.
file(GLOB_RECURSE help_files RELATIVE ${SOURCE_DIR}/resources/help ${SOURCE_DIR}/resources/help/*)
foreach(f ${help_files})
  list(APPEND expected share/quillmarshal/help/${f})
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${root}/${f})
    fail("missing: /usr/${f}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The install tree is incomplete:\n${failures}")
endif()

# The validators a desktop and a software centre apply.
execute_process(COMMAND desktop-file-validate ${share}/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  fail("desktop-file-validate (${rc}): ${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${share}/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("appstreamcli validate (${rc}): ${out}")
endif()

# The desktop entry opens the file type that the type definition declares.
file(READ ${share}/applications/${APP_ID}.desktop desktop)
file(READ ${share}/mime/packages/quillmarshal.xml mime)
if(NOT desktop MATCHES "\nMimeType=application/x-quillmarshal-schedule;\n"
   OR NOT mime MATCHES "<mime-type type=\"application/x-quillmarshal-schedule\">")
  fail("the desktop entry and the file type do not name application/x-quillmarshal-schedule")
endif()
if(NOT mime MATCHES "<glob pattern=\"\\*\\.qm2\"/>")
  fail("the file type has no *.qm2 pattern")
endif()

# The type's magic matches the start of a schedule file that the installed tool writes.
set(cli ${root}/bin/quillmarshal-cli)
set(work ${DESTDIR}/work)
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${cli} new ${work}/month.qm2 --first 2027-04-01 --last 2027-04-30 --group YYZDH8CAZ
                        --crew captains
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${work}/month.qm2)
  fail("the installed quillmarshal-cli made no schedule file (${rc}): ${out}")
else()
  # Compared as hex: the bytes around the magic hold zeros, which a CMake string cannot.
  file(READ ${work}/month.qm2 magic OFFSET 9 LIMIT 12 HEX)
  string(REGEX MATCHALL "<match type=\"string\" offset=\"9\" value=\"[^\"]*\"/>" matches "${mime}")
  set(found FALSE)
  foreach(m ${matches})
    string(REGEX REPLACE ".*value=\"([^\"]*)\".*" "\\1" value "${m}")
    string(HEX "${value}" value)
    if(value STREQUAL magic)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    fail("the file type's magic does not match a schedule file, which holds ${magic} (hex) at byte 9")
  endif()
endif()

# The tool's man page has a section for each of its commands.
execute_process(COMMAND ${cli} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
string(REGEX MATCH "\nSubcommands:\n.*" listed "${help}")
string(REGEX MATCHALL "\n  [a-z][a-z-]*" commands "${listed}")
list(LENGTH commands count)
if(count LESS 10)
  fail("quillmarshal-cli --help lists only ${count} commands")
endif()
execute_process(COMMAND gzip -dc ${share}/man/man1/quillmarshal-cli.1.gz OUTPUT_VARIABLE page)
foreach(c ${commands})
  string(STRIP "${c}" c)
  if(NOT page MATCHES "\n\\.SS \"${c}\"\n")
    fail("the man page has no section for the command ${c}")
  endif()
endforeach()
foreach(section "NAME" "SYNOPSIS" "EXIT STATUS" "EXAMPLES")
  if(NOT page MATCHES "\n\\.SH ${section}\n")
    fail("the man page has no ${section} section")
  endif()
endforeach()

# Bash completion offers the tool's commands and a command's options.
foreach(case "bui|build" "new --fir|--first" "--ver|--version")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 words)
  list(GET case 1 want)
  execute_process(
    COMMAND bash -c "source \"$0\"; COMP_WORDS=(\"$1\" $2); COMP_CWORD=$(( \${#COMP_WORDS[@]} - 1 )); _quillmarshal_cli; printf '%s\\n' \"\${COMPREPLY[@]}\""
            ${share}/bash-completion/completions/quillmarshal-cli ${cli} "${words}"
    OUTPUT_VARIABLE offered RESULT_VARIABLE rc)
  if(NOT offered MATCHES "(^|\n)${want}\n")
    fail("bash completion of '${words}' offers '${offered}', not ${want}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The installed Quillmarshal is not right:\n${failures}")
endif()
message(STATUS "install tree checked: ${DESTDIR}")
