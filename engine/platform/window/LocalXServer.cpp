#include "platform/window/LocalXServer.h"

#include <X11/Xauth.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

enum class eConnect { kConnected, kQueueFull, kRefused, kNoSocket };
enum class eBlocking { kWaits, kNeverWaits };

// The socket when connected, else -1; kNoSocket when no socket could be made at all. A socket that
// never waits finds a server whose queue of connections is full at once (kQueueFull) rather than
// waiting for it to accept.
int Connect(const char* path, bool abstract, eBlocking blocking, eConnect& result) {
  const int flags = SOCK_STREAM | SOCK_CLOEXEC | (blocking == eBlocking::kNeverWaits ? SOCK_NONBLOCK : 0);
  const int socket = ::socket(AF_UNIX, flags, 0);
  if (socket < 0) {
    result = eConnect::kNoSocket;
    return -1;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t length = strnlen(path, sizeof(address.sun_path) - 1);
  memcpy(address.sun_path + (abstract ? 1 : 0), path, length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length + (abstract ? 1 : 0));
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    result = eConnect::kConnected;
    return socket;
  }
  result = errno == EAGAIN ? eConnect::kQueueFull : eConnect::kRefused;
  close(socket);
  return -1;
}

// A socket that cannot be made says nothing about the server: it counts as taking connections.
bool Connects(const char* path, bool abstract) {
  eConnect result = eConnect::kRefused;
  const int socket = Connect(path, abstract, eBlocking::kNeverWaits, result);
  if (socket >= 0) close(socket);
  return result != eConnect::kRefused;
}

// ---- The connection setup of the X protocol (version 11.0, little-endian) ----

constexpr uint8_t kLittleEndian = 'l';
constexpr uint16_t kProtocolMajor = 11;
constexpr size_t kAnswerHeader = 8;
// Reasons are short; a longer answer is cut there.
constexpr size_t kMaxAnswerData = 4096;
constexpr uint8_t kFailed = 0, kSuccess = 1, kAuthenticate = 2;
constexpr const char* kCookieName = "MIT-MAGIC-COOKIE-1";

void AppendUInt16(std::vector<uint8_t>& bytes, size_t value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void AppendPadded(std::vector<uint8_t>& bytes, const char* data, size_t length) {
  bytes.insert(bytes.end(), data, data + length);
  bytes.resize(bytes.size() + (4 - length % 4) % 4, 0);
}

// The cookie Xlib would send to the local display: the X authority file's best entry for this host
// and display number.
std::vector<uint8_t> SetupRequest(unsigned displayNumber) {
  const std::string number = std::to_string(displayNumber);
  char host[256] = {};
  gethostname(host, sizeof(host) - 1);
  char* types[] = {const_cast<char*>(kCookieName)};
  const int typeLengths[] = {static_cast<int>(strlen(kCookieName))};
  Xauth* auth =
      XauGetBestAuthByAddr(FamilyLocal, static_cast<unsigned>(strlen(host)), host,
                           static_cast<unsigned>(number.size()), number.c_str(), 1, types, typeLengths);
  const size_t nameLength = auth != nullptr ? auth->name_length : 0;
  const size_t dataLength = auth != nullptr ? auth->data_length : 0;
  std::vector<uint8_t> request = {kLittleEndian, 0};
  AppendUInt16(request, kProtocolMajor);
  AppendUInt16(request, 0);
  AppendUInt16(request, nameLength);
  AppendUInt16(request, dataLength);
  AppendUInt16(request, 0);
  if (auth != nullptr) {
    AppendPadded(request, auth->name, nameLength);
    AppendPadded(request, auth->data, dataLength);
    XauDisposeAuth(auth);
  }
  return request;
}

bool SendAll(int socket, const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return false;
    sent += static_cast<size_t>(count);
  }
  return true;
}

enum class eReceived { kAll, kClosed, kTimedOut };

// Reads until the buffer is full, the server closes the connection, or the time runs out.
eReceived ReceiveAll(int socket, uint8_t* buffer, size_t size, std::chrono::steady_clock::time_point deadline) {
  size_t received = 0;
  while (received < size) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return eReceived::kTimedOut;
    pollfd readable{socket, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return eReceived::kTimedOut;
    const ssize_t count = ready < 0 ? -1 : recv(socket, buffer + received, size - received, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return eReceived::kClosed;
    received += static_cast<size_t>(count);
  }
  return eReceived::kAll;
}

// The reason a refusal gives, without the padding after it.
std::string ReasonOf(const std::vector<uint8_t>& data, size_t length) {
  std::string reason(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(length, data.size())));
  reason.resize(strnlen(reason.c_str(), reason.size()));
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  return reason;
}

cXServerAnswer ReadAnswer(int socket, int timeoutMilliseconds) {
  using eKind = cXServerAnswer::eKind;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  uint8_t header[kAnswerHeader];
  switch (ReceiveAll(socket, header, sizeof(header), deadline)) {
    case eReceived::kClosed: return {eKind::kClosed, {}};
    case eReceived::kTimedOut: return {eKind::kSilent, {}};
    case eReceived::kAll: break;
  }
  if (header[0] == kSuccess) return {eKind::kAccepted, {}};
  const size_t dataLength = std::min<size_t>((header[6] | (header[7] << 8)) * 4u, kMaxAnswerData);
  std::vector<uint8_t> data(dataLength);
  if (ReceiveAll(socket, data.data(), data.size(), deadline) != eReceived::kAll) return {eKind::kRefused, {}};
  // A failure's reason has its own length; a demand for more authentication fills the data.
  if (header[0] == kFailed) return {eKind::kRefused, ReasonOf(data, header[1])};
  if (header[0] == kAuthenticate) return {eKind::kRefused, ReasonOf(data, data.size())};
  return {eKind::kRefused, {}};
}

// A decimal number, as Xlib reads the display and screen numbers (leading zeros allowed).
std::optional<unsigned> DecimalOf(std::string_view digits) {
  unsigned value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<cXDisplayName> ParseXDisplayName(const char* display) {
  if (display == nullptr) return std::nullopt;
  std::string_view name = display;
  std::string_view protocol;
  if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    protocol = name.substr(0, slash);
    name.remove_prefix(slash + 1);
  }
  const size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view host = name.substr(0, colon);
  const std::string_view numbers = name.substr(colon + 1);
  const size_t dot = numbers.find('.');
  const std::optional<unsigned> number = DecimalOf(numbers.substr(0, dot));
  const std::optional<unsigned> screen =
      dot == std::string_view::npos ? std::optional<unsigned>(0) : DecimalOf(numbers.substr(dot + 1));
  if (!number || !screen) return std::nullopt;
  return cXDisplayName{host.empty() || host == "unix" || protocol == "unix", *number, *screen};
}

std::string LocalXServerSocket(const char* display) {
  const std::optional<cXDisplayName> name = ParseXDisplayName(display);
  if (!name || !name->local) return {};
  return "/tmp/.X11-unix/X" + std::to_string(name->number);
}

// The X server listens on the path and, on Linux, on the same name in the abstract namespace.
bool TakesConnections(const char* socketPath) { return Connects(socketPath, true) || Connects(socketPath, false); }

cXServerAnswer AskLocalXServer(const char* display, int timeoutMilliseconds) {
  const std::optional<cXDisplayName> name = ParseXDisplayName(display);
  if (!name || !name->local) return {};
  const std::string path = LocalXServerSocket(display);
  eConnect result = eConnect::kRefused;
  int socket = Connect(path.c_str(), true, eBlocking::kWaits, result);
  if (socket < 0) socket = Connect(path.c_str(), false, eBlocking::kWaits, result);
  if (socket < 0) return {};
  cXServerAnswer answer{cXServerAnswer::eKind::kClosed, {}};
  if (SendAll(socket, SetupRequest(name->number))) answer = ReadAnswer(socket, timeoutMilliseconds);
  close(socket);
  return answer;
}
