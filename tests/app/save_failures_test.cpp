// Save, Save As, the automatic ".BAK" copy and the backup when the file cannot be written: the target is
// read-only, its folder was removed while the schedule was open, or the disk is full (a small tmpfs when
// this process may mount one, otherwise a limit on the size of the files it writes). Each time the user's
// work stays: a clear message, the document still modified and as it was, the file on the disk as it was,
// no temporary file left beside it.
#include <QCheckBox>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "app/file/file_commands.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/schedule_file.h"
#include "scripted_chooser.h"

namespace qm::app::test {
namespace {

namespace fs = std::filesystem;
using qm::test::ReadAll;

const char kCannotCreate[] =
    "Unable to create file. File may be Read Only or In use by Another Application. Use Save As to Save as a "
    "new name";
const char kDiskFull[] = "Error Saving File. Disk may be Full. Try Saving to Another Location ";

// A folder where files of more than a few pages cannot be written: a 16 KB tmpfs mounted on it, or, where
// mounting is refused, a 16 KB limit on the size of the files this process writes (the signal that limit
// raises is ignored, so the write itself fails).
class SmallDisk {
 public:
  explicit SmallDisk(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallDisk() {
    Unfill();
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  // From here on a big file cannot be written.
  void Fill() {
    if (mounted_ || limited_) return;
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    limited_ = true;
  }
  void Unfill() {
    if (!limited_) return;
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
    limited_ = false;
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

enum class Failure { ReadOnly, FolderRemoved, DiskFull };

const char* Name(Failure f) {
  return f == Failure::ReadOnly ? "read-only" : f == Failure::FolderRemoved ? "folder removed" : "disk full";
}

class SaveFailuresTest : public AppTest {
 protected:
  // A small schedule file `name` in `folder`, opened in the program with scripted file choices; the
  // document is then changed so that its file would be far bigger (60 KB of shared notes).
  void OpenChanged(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    path = (folder / name).string();
    qm::test::FakeUi quiet;
    auto doc = CreateSchedule(quiet);
    ASSERT_TRUE(doc->SetMonthDates(Date::Make(2, 3, 2024), Date::Make(31, 3, 2024), quiet));
    doc->groupCode = "YULA32CAV";
    doc->fileName = path;
    ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, quiet));
    before = ReadAll(path);
    Start(path);
    auto owned = std::make_unique<ScriptedChooser>();
    chooser = owned.get();
    win->Files().SetChooser(std::move(owned));
    Schedule& open = win->Document();
    ASSERT_EQ(open.fileName, path);
    open.sharedNotes = std::string(60000, 'n');
    open.modified = 1;
    open.blocksBuilt = 1;
    ui.events.clear();
  }

  // What must hold after a failed write of `target` (whose contents were `old`; "" when it did not exist).
  void ExpectWorkKept(Failure f, const std::string& target, const std::string& old, const char* message) {
    SCOPED_TRACE(Name(f));
    const Schedule& doc = win->Document();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].rfind(message, 0), 0u) << ui.Messages()[0];
    EXPECT_EQ(ui.events.back().caption, "File Error");
    EXPECT_EQ(ui.events.back().icon, Ui::Icon::Error);
    EXPECT_EQ(doc.modified, 1);
    EXPECT_EQ(doc.sharedNotes, std::string(60000, 'n'));
    if (old.empty()) {
      EXPECT_FALSE(fs::exists(target));
    } else {
      EXPECT_EQ(ReadAll(target), old);
    }
    const fs::path folder = fs::path(target).parent_path();
    if (fs::exists(folder)) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".lock")) continue;  // the open schedule's lock
        EXPECT_NE(name.rfind(".", 0), 0u) << "left behind: " << entry.path();
      }
    }
  }

  // Runs `write` (which tries to write `target`) for each failure, in a fresh program each time.
  void ForEachFailure(const std::function<std::string(Failure, const fs::path& folder)>& target,
                      const std::function<void()>& write, const char* readOnlyMessage) {
    for (Failure f : {Failure::ReadOnly, Failure::FolderRemoved, Failure::DiskFull}) {
      SCOPED_TRACE(Name(f));
      const fs::path folder = home.Path() / (std::string("case") + std::to_string(static_cast<int>(f)));
      std::unique_ptr<SmallDisk> disk;
      if (f == Failure::DiskFull) disk = std::make_unique<SmallDisk>(folder);
      if (disk && !disk->Mounted()) std::printf("(disk full simulated by a file size limit)\n");
      OpenChanged(folder, "march.qm2");
      const std::string file = target(f, folder);
      std::string old;
      if (f == Failure::ReadOnly) {
        if (!fs::exists(file)) qm::test::WriteAll(file, "earlier copy");
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        old = ReadAll(file);
      } else if (f == Failure::FolderRemoved) {
        fs::remove_all(fs::path(file).parent_path());
      } else {
        old = fs::exists(file) ? ReadAll(file) : "";
        disk->Fill();
      }
      write();
      if (disk) disk->Unfill();
      ExpectWorkKept(f, file, old,
                     f == Failure::DiskFull   ? kDiskFull
                     : f == Failure::ReadOnly ? readOnlyMessage
                                              : kCannotCreate);
      Stop();
      ui.events.clear();
    }
  }

  std::string path;
  std::string before;
  ScriptedChooser* chooser = nullptr;
};

TEST_F(SaveFailuresTest, SaveKeepsTheWork) {
  ForEachFailure([&](Failure, const fs::path&) { return path; }, [&] { win->Commands().Execute(cmd::kSave); },
                 kCannotCreate);
}

TEST_F(SaveFailuresTest, SaveAsKeepsTheWorkAndTakesTheName) {
  std::string chosen;
  ForEachFailure(
      [&](Failure, const fs::path& folder) {
        chosen = (folder / "sub" / "april.qm2").string();
        fs::create_directories(folder / "sub");
        return chosen;
      },
      [&] {
        chooser->saves = {chosen};
        win->Commands().Execute(cmd::kSaveAs);
        EXPECT_EQ(win->Document().fileName, chosen);
        EXPECT_EQ(win->Document().neverSaved, 0);
        // The schedule's own file is untouched.
        EXPECT_EQ(ReadAll(path), before);
      },
      kCannotCreate);
}

TEST_F(SaveFailuresTest, AutomaticCopyKeepsTheWork) {
  ForEachFailure([&](Failure, const fs::path& folder) { return (folder / "march.BAK").string(); },
                 [&] {
                   for (int tick = 0; tick < Schedule::kAutosaveTicks; ++tick) emit win->timerTick();
                   EXPECT_EQ(win->Document().fileName, path);
                 },
                 kCannotCreate);
}

TEST_F(SaveFailuresTest, BackupKeepsTheWork) {
  std::string location;
  ForEachFailure(
      [&](Failure, const fs::path& folder) {
        location = (folder / "usb").string();
        fs::create_directories(location);
        return location + "/march.QM2";
      },
      [&] {
        chooser->folders = {location};
        WhenShown("DIALOG_14", [](QWidget* d) {
          Control<QCheckBox>(d, 104)->setChecked(false);  // the plain name, no time stamp
          Click(d, 103);
          Click(d, 1);
        });
        win->Commands().Execute(cmd::kBackup);
        EXPECT_EQ(win->Document().fileName, path);
      },
      kCannotCreate);
}

}  // namespace
}  // namespace qm::app::test
