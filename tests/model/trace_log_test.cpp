/*
 * TraceLog writes only between Open and Close: Line ends an entry with a newline, Piece adds text
 * to the current line without one, and calls while closed are dropped. Open empties an existing
 * file and returns false on a path it cannot create, leaving the log closed.
 */
#include "model/trace_log.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qm {
namespace {

TEST(TraceLog, WritesEntriesOnlyWhileOpen) {
  test::TempDir dir;
  TraceLog log;
  log.Line("dropped before open");
  ASSERT_TRUE(log.Open(dir.File("QMDebug.txt")));
  log.Line("LoadBlksBegin");
  log.Piece("Scanning Pairing ");
  log.Piece("V8101");
  log.Line(" for CRA legs");
  log.Close();
  log.Line("dropped after close");
  EXPECT_EQ(test::ReadAll(dir.File("QMDebug.txt")), "LoadBlksBegin\nScanning Pairing V8101 for CRA legs\n");
}

TEST(TraceLog, OpenEmptiesTheFileAndFailsQuietlyOnABadPath) {
  test::TempDir dir;
  test::WriteAll(dir.File("QMDebug.txt"), "old run\n");
  TraceLog log;
  ASSERT_TRUE(log.Open(dir.File("QMDebug.txt")));
  log.Close();
  EXPECT_EQ(test::ReadAll(dir.File("QMDebug.txt")), "");
  EXPECT_FALSE(log.Open(dir.File("no/such/folder/QMDebug.txt")));
  EXPECT_FALSE(log.IsOpen());
}

}  // namespace
}  // namespace qm
