// How a chooser's or a picker's run may end, and what it leaves: the target as it was or
// complete, no file of its own, and every file it did not make untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program_copy.h"

namespace vorbix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWordFile = ":PREP\r\nunder\r\n:NAME\r\nFifi\r\n";
constexpr const char* kOldTarget = "the old target\r\n";

// Long enough that the passes take a while: every pass reads it to its end.
const std::string& LargeDictionary() {
  static const std::string bytes = [] {
    std::string big = "127 first\r\n";
    for (int i = 0; i < 300'000; ++i) big += "128 filler" + std::to_string(i) + "\r\n";
    return big;
  }();
  return bytes;
}

// A scripted chooser beside its word file, a large dictionary and an old target.
struct ChooserPlace : ProgramCopy {
  ChooserPlace() : ProgramCopy(VORBSIFT_SCRIPTED) {
    dir.Write("vorbgen.dat", kWordFile);
    dir.Write("Vorbgen.Dct", LargeDictionary());
    dir.Write("new.dat", kOldTarget);
  }
  // The file a complete run writes: the scripted clock makes every run draw the same.
  std::string CompleteTarget() const {
    static const std::string complete = [] {
      ProgramCopy twin(VORBSIFT_SCRIPTED);
      twin.dir.Write("vorbgen.dat", kWordFile);
      twin.dir.Write("Vorbgen.Dct", LargeDictionary());
      EXPECT_EQ(twin.Run({"complete.dat"}).exitCode, 0);
      return twin.dir.Read("complete.dat");
    }();
    return complete;
  }
};

// A program started as a child whose standard output is read as it comes, on the scripted
// clock, without core files, with the given signals ignored from the start (as nohup does).
class WatchedRun {
 public:
  WatchedRun(const std::string& directory, std::vector<std::string> argv,
             std::vector<int> ignored = {}) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
      dup2(null, 2);
      rlimit noCore = {0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      for (int signal : ignored) ::signal(signal, SIG_IGN);
      ::signal(SIGPIPE, SIG_DFL);
      if (chdir(directory.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (std::string& argument : argv) args.push_back(argument.data());
      args.push_back(nullptr);
      char clock[] = "VORBIX_CLOCK=4242";
      char path[] = "PATH=/usr/bin:/bin";
      char* environment[] = {clock, path, nullptr};
      execve(args[0], args.data(), environment);
      _exit(127);
    }
    close(fds[1]);
    output_ = fds[0];
  }
  ~WatchedRun() {
    if (output_ >= 0) close(output_);
    if (!waited_) Wait();
  }

  // Reads until the text has been written; false when the output ended first.
  bool WaitFor(std::string_view text) {
    char chunk[512];
    while (seen_.find(text) == std::string::npos) {
      ssize_t n = read(output_, chunk, sizeof chunk);
      if (n <= 0) return false;
      seen_.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
  }
  // The reader goes away, as `head -1` does after its line.
  void CloseOutput() {
    close(output_);
    output_ = -1;
  }
  // The wait status once the child has ended.
  int Wait() {
    if (output_ >= 0) WaitFor("never written");
    waited_ = true;
    int status = 0;
    waitpid(pid_, &status, 0);
    return status;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool waited_ = false;
  std::string seen_;
};

// A pause of up to 40 ms, drawn anew each time: the passes on the large dictionary take
// about as long, so a signal lands before, during or after them.
void SleepAtRandom() {
  static std::mt19937 random(std::random_device{}());
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 40'000));
}

// Files that belong to someone else, named as a run's temporary files once were: a run on
// mine.dat leaves every one of them as it is.
TEST(LeftAloneTest, ARunRemovesNoFileItDidNotMake) {
  ChooserPlace chooser;
  chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n2 cats\r\n");
  chooser.dir.Write("mine.dat", "my words\r\n");
  TempDir elsewhere;
  elsewhere.Write("linked", "linked to\r\n");
  struct Other {
    const char* name;
    const char* symlinkTo;  // the file in `elsewhere` it links to, or nullptr
    bool otherOwner;
  } const others[] = {
      {"mine.dat.new-2024-01-15", nullptr, false},       // a dated draft
      {"mine.dat.new-77777-notes.txt", nullptr, false},  // a notes file
      {"mine.dat.new-999999999-0", nullptr, false},      // a dead process id's look-alike
      {"mine.dat.new-999999998-0", "linked", false},     // a symlink
      {"mine.dat.new-999999997-1", nullptr, true},       // another owner's file
  };
  for (const Other& other : others) {
    std::string path = chooser.dir.File(other.name);
    if (other.symlinkTo != nullptr) {
      fs::create_symlink(elsewhere.File(other.symlinkTo), path);
    } else {
      chooser.dir.Write(other.name, other.name);
    }
    if (other.otherOwner && geteuid() == 0) {
      ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
    }
  }
  std::vector<std::string> before = chooser.Entries();
  for (int run = 0; run < 3; ++run) {
    ProgramRun done = chooser.Run({"mine.dat"});
    ASSERT_EQ(done.exitCode, 0) << done.output;
  }
  EXPECT_EQ(chooser.Entries(), before);
  for (const Other& other : others) {
    if (other.symlinkTo != nullptr) {
      EXPECT_TRUE(fs::is_symlink(chooser.dir.File(other.name))) << other.name;
    } else {
      EXPECT_EQ(chooser.dir.Read(other.name), other.name);
    }
  }
  EXPECT_EQ(elsewhere.Read("linked"), "linked to\r\n");
  EXPECT_NE(chooser.dir.Read("mine.dat"), "my words\r\n");
}

// Every way a run can end: the target is the old one byte for byte, or the complete new
// one, and no file of the run's stays beside it.
TEST(RunEndingTest, AnEndedRunLeavesTheOldTargetOrTheWholeNewOneAndNothingElse) {
  ChooserPlace chooser;
  const std::string complete = chooser.CompleteTarget();
  const std::vector<std::string> before = chooser.Entries();
  std::vector<int> signals = {SIGHUP,  SIGINT,   SIGQUIT,      SIGPIPE,   SIGTERM,
                              SIGUSR1, SIGUSR2,  SIGALRM,      SIGVTALRM, SIGPROF,
                              SIGXCPU, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX,  SIGKILL};
  for (int signal : signals) {
    // Each signal is sent until it once lands while the run is at work.
    bool landed = false;
    for (int attempt = 0; attempt < 20 && !landed; ++attempt) {
      chooser.dir.Write("new.dat", kOldTarget);
      WatchedRun run(chooser.dir.path(), {chooser.program, "new.dat"});
      ASSERT_TRUE(run.WaitFor("Working..."));
      SleepAtRandom();
      kill(run.pid(), signal);
      int status = run.Wait();
      landed = WIFSIGNALED(status);
      if (landed) {
        EXPECT_EQ(WTERMSIG(status), signal);
      } else {
        EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
      }
      std::string target = chooser.dir.Read("new.dat");
      EXPECT_TRUE(target == kOldTarget || target == complete) << signal;
      EXPECT_EQ(chooser.Entries(), before) << signal;
    }
    EXPECT_TRUE(landed) << "signal " << signal << " never landed during a run";
  }
}

// `vorbsift new.dat | head -1`: the reader goes after the first line.
TEST(RunEndingTest, AClosedOutputPipeEndsTheRunAndLeavesNothing) {
  ChooserPlace chooser;
  const std::vector<std::string> before = chooser.Entries();
  WatchedRun run(chooser.dir.path(), {chooser.program, "new.dat"});
  ASSERT_TRUE(run.WaitFor("\r\n"));
  run.CloseOutput();
  int status = run.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  EXPECT_EQ(chooser.dir.Read("new.dat"), kOldTarget);
  EXPECT_EQ(chooser.Entries(), before);
}

// A chooser started with hang-ups ignored, as nohup starts it, finishes its work.
TEST(RunEndingTest, ANohupChooserSurvivesAHangUp) {
  if (!fs::exists("/usr/bin/nohup")) GTEST_SKIP() << "no nohup";
  ChooserPlace chooser;
  for (bool byNohup : {true, false}) {
    chooser.dir.Write("new.dat", kOldTarget);
    std::vector<std::string> argv = {chooser.program, "new.dat"};
    if (byNohup) argv.insert(argv.begin(), "/usr/bin/nohup");
    WatchedRun run(chooser.dir.path(), argv, byNohup ? std::vector<int>{} : std::vector{SIGHUP});
    ASSERT_TRUE(run.WaitFor("Working..."));
    kill(run.pid(), SIGHUP);
    int status = run.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(chooser.dir.Read("new.dat"), chooser.CompleteTarget());
  }
}

// Past the file-size limit the write fails with the system's reason, for the chooser's
// word file and the picker's copy alike; nothing is left half-written.
TEST(RunEndingTest, AFileSizeLimitFailsTheWriteWithItsReason) {
  ChooserPlace chooser;
  chooser.dir.Write("Vorbgen.Dct", "1 dog\r\n");
  std::vector<std::string> before = chooser.Entries();
  // One block of 512 bytes: the word file is far larger.
  ProgramRun run = chooser.Run({"-c", "ulimit -f 1 && exec \"$0\" new.dat", chooser.program},
                               {.program = "/bin/sh"});
  EXPECT_EQ(run.exitCode, 5) << run.output;
  EXPECT_TRUE(run.output.ends_with("Saving..\r\nRuntime error 005.\r\n")) << run.output;
  EXPECT_EQ(run.errors, "vorbsift-scripted: cannot write word file " + chooser.dir.File("new.dat") +
                            ": File too large\n");
  EXPECT_EQ(chooser.dir.Read("new.dat"), kOldTarget);
  EXPECT_EQ(chooser.Entries(), before);

  ProgramCopy picker(VORBMIX_SCRIPTED);
  picker.dir.Write("vorbgen.dat", std::string(4096, 'w'));
  picker.dir.Write("vorbgen.tmp", kOldTarget);
  before = picker.Entries();
  run =
      picker.Run({"-c", "ulimit -f 1 && exec \"$0\" 0 1", picker.program}, {.program = "/bin/sh"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "vorbmix-scripted: cannot write word file " +
                            picker.dir.File("vorbgen.tmp") + ": File too large\n");
  EXPECT_EQ(picker.dir.Read("vorbgen.tmp"), kOldTarget);
  EXPECT_EQ(picker.Entries(), before);
}

// The command line that runs a program in a pid namespace of its own, or empty where none
// can be had here.
std::vector<std::string> InOwnPidNamespace() {
  for (std::vector<std::string> prefix :
       {std::vector<std::string>{"/usr/bin/unshare", "-p", "-f", "--mount-proc"},
        std::vector<std::string>{"/usr/bin/unshare", "-r", "-p", "-f", "--mount-proc"}}) {
    if (!fs::exists(prefix[0])) return {};
    std::vector<std::string> arguments(prefix.begin() + 1, prefix.end());
    arguments.push_back("/bin/true");
    if (RunProgram({.program = prefix[0], .arguments = arguments, .timeoutMs = 20'000}).exitCode ==
        0) {
      return prefix;
    }
  }
  return {};
}

// A run in a container that shares the directory sees none of this one's processes: it
// still leaves a live run on the same target alone, and both finish whole.
TEST(RunEndingTest, ARunInAnotherPidNamespaceLeavesALiveRunAlone) {
  std::vector<std::string> prefix = InOwnPidNamespace();
  if (prefix.empty()) GTEST_SKIP() << "no pid namespace can be had here";
  ChooserPlace chooser;
  const std::string complete = chooser.CompleteTarget();
  for (int round = 0; round < 5; ++round) {
    WatchedRun live(chooser.dir.path(), {chooser.program, "new.dat"});
    ASSERT_TRUE(live.WaitFor("Working..."));
    std::vector<std::string> arguments(prefix.begin() + 1, prefix.end());
    arguments.push_back(chooser.program);
    arguments.push_back("new.dat");
    ProgramRun other = RunProgram({.program = prefix[0],
                                   .arguments = arguments,
                                   .workingDirectory = chooser.dir.path(),
                                   .environment = {"VORBIX_CLOCK=4242"},
                                   .timeoutMs = 60'000});
    EXPECT_EQ(other.exitCode, 0) << other.output;
    int status = live.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round;
    EXPECT_EQ(chooser.dir.Read("new.dat"), complete);
  }
}

// The picker's copy and its wait for the chooser end the same way: the old vorbgen.tmp or a
// whole new one, and nothing beside it.
TEST(RunEndingTest, AnEndedPickerLeavesTheOldWordFileOrTheWholeNewOne) {
  ProgramCopy picker(VORBMIX_SCRIPTED);
  std::string words = ":NOUN\r\n";
  while (words.size() < (8 << 20)) words += "a rather long noun indeed\r\n";
  picker.dir.Write("vorbgen.dat", words);
  for (int signal : {SIGTERM, SIGUSR1, SIGALRM, SIGKILL}) {
    picker.dir.Write("vorbgen.tmp", kOldTarget);
    std::vector<std::string> before = picker.Entries();
    WatchedRun run(picker.dir.path(), {picker.program, "0", "1"});
    SleepAtRandom();
    kill(run.pid(), signal);
    int status = run.Wait();
    std::string result = picker.dir.Read("vorbgen.tmp");
    EXPECT_TRUE(result == kOldTarget || result == words) << signal;
    if (WIFEXITED(status)) {
      EXPECT_EQ(result, words);
    }
    EXPECT_EQ(picker.Entries(), before) << signal;
  }
}

// The generator waits for a key without echo on a terminal; a signal that ends it there (a
// user signal from a script, an alarm) gives the terminal back as it was, so that a shell
// which keeps no terminal state of its own, such as dash, is not left showing nothing typed.
TEST(RunEndingTest, ASignalDuringAKeyReadRestoresTheTerminal) {
  ProgramCopy generator(VORBGEN_SCRIPTED);
  generator.CopyFiles(SHIPPED_DATA_DIR, {"vorbgen.dat", "vorbgen.sen"});
  for (int signal : {SIGUSR1, SIGALRM, SIGTERM}) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios before = {};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);
    pid_t child = fork();
    if (child == 0) {
      dup2(terminal, 0);
      dup2(terminal, 1);
      if (chdir(generator.dir.path().c_str()) != 0) _exit(126);
      char* argv[] = {generator.program.data(), const_cast<char*>("/A"), const_cast<char*>("/R"),
                      nullptr};
      char clock[] = "VORBIX_CLOCK=4242";
      char* environment[] = {clock, nullptr};
      execve(argv[0], argv, environment);
      _exit(127);
    }
    bool waiting = false;
    for (int i = 0; i < 5000 && !waiting; ++i) {
      termios now = {};
      tcgetattr(terminal, &now);
      waiting = !(now.c_lflag & ICANON);
      if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(waiting) << signal;
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    termios after = {};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << signal;
    close(terminal);
    close(master);
  }
}

}  // namespace
}  // namespace vorbix
