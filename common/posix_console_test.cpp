/*
 * Runs the console on pipes and pseudo terminals instead of the process's own descriptors, and
 * looks at the far end to see what arrived. Pipes stand for redirected input and output, pseudo
 * terminals for a user at a screen. Cases where the console ends the process run as death tests in
 * a child, whose output and terminal mode the parent can still inspect through the shared
 * descriptors. Tests of blocking key reads use a second thread and type only once the terminal has
 * left line mode.
 */
#include "common/posix_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>

#include "common/status_line.h"

namespace vorbix {
namespace {

// Owns both ends. A closed end becomes -1, so a test can close one early, to signal end of input
// or a reader that has gone, without the destructor closing that number again.
struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    readEnd = fds[0];
    writeEnd = fds[1];
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (readEnd >= 0) close(readEnd);
    readEnd = -1;
  }
  void CloseWrite() {
    if (writeEnd >= 0) close(writeEnd);
    writeEnd = -1;
  }
  // What has arrived so far, without waiting.
  std::string Available() {
    std::string got;
    // The zero timeout makes poll return at once, so an empty pipe whose writer is still open
    // gives "" instead of blocking in read.
    pollfd ready = {readEnd, POLLIN, 0};
    char chunk[256];
    while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
      ssize_t n = read(readEnd, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }
  int readEnd = -1;
  int writeEnd = -1;
};

// A pseudo terminal: the program side is the console's terminal, the master side the user.
struct Pty {
  Pty() {
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    path = ptsname(master);
    terminal = open(path.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
  }
  ~Pty() {
    close(terminal);
    // A hang-up test closes the master itself and leaves -1 here.
    if (master >= 0) close(master);
  }
  termios Mode() const {
    termios mode = {};
    tcgetattr(terminal, &mode);
    return mode;
  }
  bool WaitForKeyReadMode() const {
    // Gives up after 5000 sleeps of a millisecond, at least five seconds. ICANON going off is the
    // sign that the console has begun its key read.
    for (int i = 0; i < 5000; ++i) {
      if (!(Mode().c_lflag & ICANON)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Type(std::string_view keys) const {
    EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Everything the terminal showed before a marker written to it now.
  std::string Shown() const {
    // The marker follows all earlier output, so reading up to it needs no timeout. Output that
    // itself holds a "#" would end the reading early and leave the rest for the next call.
    EXPECT_EQ(write(terminal, "#", 1), 1);
    std::string got;
    char c;
    while (read(master, &c, 1) == 1 && c != '#') got += c;
    return got;
  }
  int master = -1;
  int terminal = -1;
  std::string path;
};

// The status device does not exist and the terminal type stays empty; a test that wants a status
// line must set both.
ConsoleChannels ChannelsFor(int input, int output) {
  ConsoleChannels channels;
  channels.input = input;
  channels.output = output;
  channels.statusDevice = "/nonexistent/tty";
  return channels;
}

TEST(PosixConsoleTest, BuffersOutputUntilFlushKeyReadOrEnd) {
  Pipe out, in;
  {
    PosixConsole console(ChannelsFor(in.readEnd, out.writeEnd));
    console.Write("one ");
    console.Write("two ");
    EXPECT_EQ(out.Available(), "");
    console.Flush();
    EXPECT_EQ(out.Available(), "one two ");
    console.Write("prompt");
    // The key is in the pipe before ReadKey is called, so the read on this same thread does not
    // block.
    ASSERT_EQ(write(in.writeEnd, "k", 1), 1);
    EXPECT_EQ(console.ReadKey(), 'k');
    EXPECT_EQ(out.Available(), "prompt");
    console.Write("last");
  }
  EXPECT_EQ(out.Available(), "last");
}

TEST(PosixConsoleTest, ReadsInputThatIsNoTerminalByteByByteAndQAtItsEnd) {
  Pipe out, in;
  PosixConsole console(ChannelsFor(in.readEnd, out.writeEnd));
  // Without a terminal the escape sequence is not decoded: its three bytes come back as three
  // keys. Reading past the end gives 'Q' each time, hence the two at the end.
  ASSERT_EQ(write(in.writeEnd, "a\x1b[A", 4), 4);
  in.CloseWrite();
  for (char expected : {'a', '\x1b', '[', 'A', 'Q', 'Q'}) EXPECT_EQ(console.ReadKey(), expected);
}

TEST(PosixConsoleTest, EndsOnAnOutputErrorWithALineOnStandardError) {
  // Linux lets this device be opened for writing but fails each write with ENOSPC.
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EXIT(
      {
        PosixConsole console(ChannelsFor(0, full));
        console.Write("text");
        console.Flush();
      },
      ::testing::ExitedWithCode(1), "cannot write to standard output: No space left on device");
  close(full);
}

TEST(PosixConsoleTest, EndsQuietlyWhenTheReaderHasGone) {
  // With SIG_DFL the write itself raises the fatal signal; with SIG_IGN it fails with EPIPE and
  // the console must still end by SIGPIPE. The pattern "^$" demands an empty standard error.
  for (auto disposition : {SIG_DFL, SIG_IGN}) {
    Pipe out;
    out.CloseRead();
    EXPECT_EXIT(
        {
          std::signal(SIGPIPE, disposition);
          PosixConsole console(ChannelsFor(0, out.writeEnd));
          console.Write("text");
          console.Flush();
        },
        ::testing::KilledBySignal(SIGPIPE), "^$");
  }
}

class PosixConsoleTerminalTest : public ::testing::Test {
 protected:
  PosixConsoleTerminalTest() : console_(ChannelsFor(pty_.terminal, out_.writeEnd)) {}

  // Types the keys once the console waits for a key, and returns the key it read.
  char TypeDuringRead(std::string_view keys) {
    // ReadKey blocks, so it runs on its own thread while this one waits for the mode change and
    // types.
    std::future<char> key = std::async(std::launch::async, [this] { return console_.ReadKey(); });
    EXPECT_TRUE(pty_.WaitForKeyReadMode());
    pty_.Type(keys);
    return key.get();
  }

  // The order matters: the console is built from the descriptors of the two members before it, and
  // is destroyed first, so its last flush still finds them open.
  Pty pty_;
  Pipe out_;
  PosixConsole console_;
};

TEST_F(PosixConsoleTerminalTest, ReadsOneKeyWithoutEchoAndRestoresTheMode) {
  termios before = pty_.Mode();
  ASSERT_TRUE(before.c_lflag & ECHO);
  ASSERT_TRUE(before.c_lflag & ICANON);
  EXPECT_EQ(TypeDuringRead("q"), 'q');
  EXPECT_EQ(pty_.Shown(), "");
  termios after = pty_.Mode();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

TEST_F(PosixConsoleTerminalTest, ReadsAnEscapeSequenceAsOneKeyZero) {
  for (std::string_view keys : {"\x1b[A", "\x1bOP", "\x1b[15~", "\x1b[1;5C", "\x1b[[A"}) {
    EXPECT_EQ(TypeDuringRead(keys), 0) << keys.substr(1);
    // A plain key afterwards shows that no tail of the sequence was left to be read as keys.
    EXPECT_EQ(TypeDuringRead("z"), 'z') << keys.substr(1);
  }
}

TEST_F(PosixConsoleTerminalTest, ReadsALoneEscapeAsEscape) {
  EXPECT_EQ(TypeDuringRead("\x1b"), 27);
  EXPECT_EQ(TypeDuringRead("\x1bx"), 27);
  // The 'x' was already taken from the terminal while looking for a sequence, so this read returns
  // the kept byte and nothing needs typing.
  EXPECT_EQ(console_.ReadKey(), 'x');
}

// Every signal that ends the program by default gives the terminal back with echo and
// line editing, and the program still ends by that signal (without the handler, a shell such
// as dash would be left with a terminal that shows nothing typed).
TEST_F(PosixConsoleTerminalTest, RestoresTheTerminalWhenASignalEndsARead) {
  termios before = pty_.Mode();
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                     SIGRTMIN, SIGRTMAX}) {
    EXPECT_EXIT(
        {
          std::thread interrupter([this, signal] {
            if (pty_.WaitForKeyReadMode()) kill(getpid(), signal);
          });
          interrupter.detach();
          console_.ReadKey();
        },
        ::testing::KilledBySignal(signal), "")
        << signal;
    // The child changed the mode of the same terminal, so the parent sees here whether it was put
    // back.
    EXPECT_EQ(pty_.Mode().c_lflag, before.c_lflag) << signal;
  }
}

TEST_F(PosixConsoleTerminalTest, ReturnsQWhenTheTerminalHangsUp) {
  std::future<char> key = std::async(std::launch::async, [this] { return console_.ReadKey(); });
  ASSERT_TRUE(pty_.WaitForKeyReadMode());
  close(pty_.master);
  // Keeps the destructor from closing the descriptor a second time.
  pty_.master = -1;
  EXPECT_EQ(key.get(), 'Q');
}

TEST(PosixConsoleStatusTest, DrawsTheStatusLineOnlyWhenStandardOutputIsATerminal) {
  struct Case {
    const char* terminalType;
    bool outputIsTerminal;
    bool shown;
  } cases[] = {
      {"xterm", true, true}, {"xterm", false, false}, {"dumb", true, false}, {"", true, false}};
  for (const Case& c : cases) {
    Pty screen;
    Pipe out;
    ConsoleChannels channels = ChannelsFor(0, c.outputIsTerminal ? screen.terminal : out.writeEnd);
    channels.statusDevice = screen.path;
    channels.terminalType = c.terminalType;
    std::string label = std::string(c.terminalType) + (c.outputIsTerminal ? " tty" : " pipe");
    PosixConsole console(channels);
    console.Write("before");
    console.WriteAt(0, 0, "Hi", 0x1F);
    std::string status = c.shown ? StatusLineSequence(0, 0, "Hi", 0x1F) : "";
    // Without a status line WriteAt returns before its flush, so "before" is still in the buffer
    // and nothing is shown yet.
    if (c.outputIsTerminal) {
      // Standard output first, so the two never mix mid-sequence.
      EXPECT_EQ(screen.Shown(), (c.shown ? "before" : "") + status) << label;
    } else {
      EXPECT_EQ(out.Available(), "") << label;
      EXPECT_EQ(screen.Shown(), "") << label;
    }
  }
}

TEST(PosixConsoleStatusTest, ColourOnATerminalEndsWithTheDefaultAttributes) {
  // The colour switches announce themselves; a colour setting kept from a data file (here
  // concealed text) changes the terminal just as much.
  struct Case {
    bool outputIsTerminal;
    bool colour;
    // The row starting with "\x03" holds no escape character, so its reset comes from the
    // ResetAttributesAtEnd call alone. Its literal is split because a hex escape would take the
    // following "2" as one more digit.
    const char* written;
    const char* shown;
  } cases[] = {{true, true, "\x1b[01;33mtext", "\x1b[01;33mtext\x1b[0m"},
               {true, true,
                "\x03"
                "2wwiv",
                "\x03"
                "2wwiv\x1b[0m"},
               {true, false, "a \x1b[8mconcealed word", "a \x1b[8mconcealed word\x1b[0m"},
               {true, false, "plain text", "plain text"},
               {false, true, "\x1b[01;33mtext", "\x1b[01;33mtext"},
               {false, false, "a \x1b[8mconcealed word", "a \x1b[8mconcealed word"}};
  for (const Case& c : cases) {
    Pty screen;
    Pipe out;
    {
      // The inner scope destroys the console before the output is compared, since its destructor
      // flushes the text and adds the reset.
      PosixConsole console(ChannelsFor(0, c.outputIsTerminal ? screen.terminal : out.writeEnd));
      if (c.colour) console.ResetAttributesAtEnd();
      console.Write(c.written);
    }
    EXPECT_EQ(c.outputIsTerminal ? screen.Shown() : out.Available(), c.shown)
        << c.outputIsTerminal << c.colour << c.written;
  }

  // Ended by a signal, the reset still comes last.
  for (bool colour : {true, false}) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      Pty screen;
      // The text is flushed before the signal is raised, as a signal loses what is still buffered.
      EXPECT_EXIT(
          {
            PosixConsole console(ChannelsFor(0, screen.terminal));
            if (colour) console.ResetAttributesAtEnd();
            console.Write("\x1b[01;33mtext");
            console.Flush();
            raise(signal);
          },
          ::testing::KilledBySignal(signal), "");
      EXPECT_EQ(screen.Shown(), "\x1b[01;33mtext\x1b[0m") << signal << colour;
    }
  }
}

}  // namespace
}  // namespace vorbix
