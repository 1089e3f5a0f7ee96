#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/Display.h"
#include "platform/window/LocalXServer.h"

namespace {

// A socket's name in the abstract namespace, where an X server listens too.
struct cAbstractAddress {
  explicit cAbstractAddress(const std::string& path)
      : size(static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) {
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path + 1, path.size());
  }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address); }

  sockaddr_un address{};
  socklen_t size;
};

// A stand-in X server on the abstract socket of a display number of its own: it takes each
// connection, reads the client's setup request and answers it as told (with these bytes, after a
// delay, by closing, or not at all), until it goes. It counts the connections it took.
class cScriptedXServer {
 public:
  enum class eAnswer { kBytes, kClose, kSilence };

  cScriptedXServer(eAnswer answer, std::string bytes = {}, std::chrono::milliseconds delay = {})
      : mAnswer(answer), mBytes(std::move(bytes)), mDelay(delay) {
    for (int number = 7300 + getpid() % 500; number < 8300 && mListener < 0; ++number) Listen(number);
    if (mListener >= 0) mThread = std::thread([this] { Serve(); });
  }
  ~cScriptedXServer() {
    if (mListener >= 0) shutdown(mListener, SHUT_RDWR);
    if (mThread.joinable()) mThread.join();
    if (mListener >= 0) close(mListener);
  }

  // Empty when no display number was free.
  const std::string& Display() const { return mDisplay; }
  int Connections() const { return mConnections.load(); }

 private:
  void Listen(int number) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    const cAbstractAddress address(path);
    if (bind(socket, address.Get(), address.size) == 0 && listen(socket, 8) == 0) {
      mListener = socket;
      mDisplay = ":" + std::to_string(number);
      return;
    }
    close(socket);
  }

  // Waits as long as given, or until the server goes.
  void Wait(std::chrono::milliseconds time) const {
    pollfd gone{mListener, POLLIN, 0};
    poll(&gone, 1, static_cast<int>(time.count()));
  }

  void Serve() {
    for (;;) {
      const int client = accept(mListener, nullptr, nullptr);
      if (client < 0) return;
      ++mConnections;
      char request[12];
      size_t read = 0;
      while (read < sizeof(request)) {
        const ssize_t count = recv(client, request + read, sizeof(request) - read, 0);
        if (count <= 0) break;
        read += static_cast<size_t>(count);
      }
      if (mDelay.count() > 0) Wait(mDelay);
      if (mAnswer == eAnswer::kBytes) (void)!send(client, mBytes.data(), mBytes.size(), MSG_NOSIGNAL);
      if (mAnswer == eAnswer::kSilence) Wait(std::chrono::milliseconds(2000));
      close(client);
    }
  }

  eAnswer mAnswer;
  std::string mBytes;
  std::chrono::milliseconds mDelay;
  int mListener = -1;
  std::string mDisplay;
  std::atomic<int> mConnections{0};
  std::thread mThread;
};

// The answers of the X protocol's connection setup, little-endian: a refusal with its reason, a
// demand for more authentication, an acceptance (its header is all that is read).
std::string Refusal(const std::string& reason) {
  std::string bytes = {0, static_cast<char>(reason.size()), 11, 0, 0, 0};
  const size_t padded = (reason.size() + 3) / 4 * 4;
  bytes += {static_cast<char>(padded / 4), 0};
  return bytes + reason + std::string(padded - reason.size(), '\0');
}

std::string AuthenticationDemand(const std::string& reason) {
  const size_t padded = (reason.size() + 3) / 4 * 4;
  std::string bytes = {2, 0, 0, 0, 0, 0, static_cast<char>(padded / 4), 0};
  return bytes + reason + std::string(padded - reason.size(), '\0');
}

const std::string kAcceptance = {1, 0, 11, 0, 0, 0, 0, 0};

}  // namespace

// Display names are read as Xlib reads them: a decimal display number (leading zeros too) and
// screen, the local server named by no host or by "unix".
TEST(LocalXServerTest, DisplayNamesAreReadAsXlibReadsThem) {
  struct Case {
    const char* display;
    std::optional<cXDisplayName> expected;
    const char* socket;
  };
  const Case cases[] = {
      {":0", cXDisplayName{true, 0, 0}, "/tmp/.X11-unix/X0"},
      {":01", cXDisplayName{true, 1, 0}, "/tmp/.X11-unix/X1"},
      {":12.3", cXDisplayName{true, 12, 3}, "/tmp/.X11-unix/X12"},
      {"unix:02.01", cXDisplayName{true, 2, 1}, "/tmp/.X11-unix/X2"},
      {"unix/:4", cXDisplayName{true, 4, 0}, "/tmp/.X11-unix/X4"},
      {"localhost:5", cXDisplayName{false, 5, 0}, ""},
      {"example.invalid:0.1", cXDisplayName{false, 0, 1}, ""},
      {"", std::nullopt, ""},
      {"0", std::nullopt, ""},
      {":", std::nullopt, ""},
      {":x", std::nullopt, ""},
      {":1x", std::nullopt, ""},
      {":1.", std::nullopt, ""},
      {":1.x", std::nullopt, ""},
      {":-1", std::nullopt, ""},
      {":+1", std::nullopt, ""},
      {":99999999999", std::nullopt, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.display);
    const std::optional<cXDisplayName> name = ParseXDisplayName(test.display);
    ASSERT_EQ(name.has_value(), test.expected.has_value());
    if (name) {
      EXPECT_EQ(name->local, test.expected->local);
      EXPECT_EQ(name->number, test.expected->number);
      EXPECT_EQ(name->screen, test.expected->screen);
    }
    EXPECT_EQ(LocalXServerSocket(test.display), test.socket);
  }
  EXPECT_FALSE(ParseXDisplayName(nullptr).has_value());
}

// What a local server answers a client's connection setup decides whether the start tells the
// player why or tries again: a refusal keeps the server's reason, also one that comes late, as from
// a loaded server; a connection closed before a whole answer is a server in its reset; one left
// unanswered is silence; an answer that claims more than it sends, or a length beyond any reason,
// is read no further than it goes.
TEST(LocalXServerTest, TheServersAnswerToAConnectionSetupIsRead) {
  using eKind = cXServerAnswer::eKind;
  using eAnswer = cScriptedXServer::eAnswer;
  using std::chrono::milliseconds;
  constexpr int kLongWait = 20000;
  struct Case {
    const char* name;
    eAnswer answer;
    std::string bytes;
    eKind expected;
    std::string reason;
    milliseconds delay{};
    int wait = kLongWait;
  };
  const Case cases[] = {
      {"a refusal", eAnswer::kBytes, Refusal("No protocol specified\n"), eKind::kRefused, "No protocol specified"},
      {"a refusal that comes late", eAnswer::kBytes, Refusal("Authorization required"), eKind::kRefused,
       "Authorization required", milliseconds(800)},
      {"a demand for more authentication", eAnswer::kBytes, AuthenticationDemand("Try a cookie"), eKind::kRefused,
       "Try a cookie"},
      {"an acceptance", eAnswer::kBytes, kAcceptance, eKind::kAccepted, ""},
      {"closed at once, as in a reset", eAnswer::kClose, "", eKind::kClosed, ""},
      {"no answer in the time given", eAnswer::kSilence, "", eKind::kSilent, "", milliseconds(0), 300},
      {"half a header", eAnswer::kBytes, kAcceptance.substr(0, 4), eKind::kClosed, ""},
      {"a refusal claiming more than it sends", eAnswer::kBytes, Refusal("cut").substr(0, 9), eKind::kRefused, ""},
      {"a reason longer than the data", eAnswer::kBytes, std::string{0, 100, 11, 0, 0, 0, 1, 0} + "abcd",
       eKind::kRefused, "abcd"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const cScriptedXServer server(test.answer, test.bytes, test.delay);
    ASSERT_FALSE(server.Display().empty());
    const cXServerAnswer answer = AskLocalXServer(server.Display().c_str(), test.wait);
    EXPECT_EQ(answer.kind, test.expected);
    EXPECT_EQ(answer.reason, test.reason);
  }
  EXPECT_EQ(AskLocalXServer(":9173", 300).kind, eKind::kNoServer);
  EXPECT_EQ(AskLocalXServer("example.invalid:0", 300).kind, eKind::kNoServer) << "not a local display";
}

namespace {

// A launch's two starts (the monitor count, then the window's) on the stand-in server, in a child
// process (which runs the test again up to here, its server included); it ends with 0 when neither
// goes through and the server took as many connections as expected, writing the reason and the
// count to its error output.
[[noreturn]] void StartTwiceOn(const cScriptedXServer& server, int fewestConnections, int mostConnections) {
  alarm(120);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  setenv("DISPLAY", server.Display().c_str(), 1);
  const bool started = StartVideo() == 0 || StartVideo() == 0;
  const int connections = server.Connections();
  std::fprintf(stderr, "%s; %d connections\n", VideoError().c_str(), connections);
  _exit(!started && connections >= fewestConnections && connections <= mostConnections ? 0 : 1);
}

}  // namespace

// A refusal is final, however late it comes: each start asks the server once (besides the
// connection SDL's own attempt makes) and tells the refusal with its reason. A server that takes
// the game's connections only to close them (as one does in its reset) is tried again, a bounded
// number of times, and the start then says that it did not take the connection.
TEST(LocalXServerTest, OnlyAServerInItsResetIsTriedAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using eAnswer = cScriptedXServer::eAnswer;
  {
    SCOPED_TRACE("a refusal after 0.8 s");
    const cScriptedXServer server(eAnswer::kBytes, Refusal("Authorization required"), std::chrono::milliseconds(800));
    ASSERT_FALSE(server.Display().empty());
    // Two starts, each SDL's connection and the start's question.
    EXPECT_EXIT(StartTwiceOn(server, 1, 4), testing::ExitedWithCode(0),
                "refused the game's connection: Authorization required");
  }
  {
    SCOPED_TRACE("a server in its reset");
    const cScriptedXServer server(eAnswer::kClose);
    ASSERT_FALSE(server.Display().empty());
    EXPECT_EXIT(StartTwiceOn(server, 5, 1000), testing::ExitedWithCode(0), "did not take the game's connection");
  }
}

// The fault guard asks in its handler whether the server still takes connections: a server that
// does not accept, and whose queue of connections is full, is there, and the question does not
// wait for it.
TEST(LocalXServerTest, AServerWhoseQueueIsFullTakesConnectionsWithoutAWait) {
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(8400 + getpid() % 500);
  const cAbstractAddress address(path);
  ASSERT_EQ(bind(listener, address.Get(), address.size), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  std::vector<int> queued;
  for (int tries = 0; tries < 100; ++tries) {
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connect(client, address.Get(), address.size) != 0) {
      close(client);
      break;
    }
    queued.push_back(client);
  }
  EXPECT_EXIT(
      {
        alarm(20);
        _exit(TakesConnections(path.c_str()) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  for (const int client : queued) close(client);
  close(listener);
}
