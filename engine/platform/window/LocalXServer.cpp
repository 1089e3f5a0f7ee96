#include "platform/window/LocalXServer.h"

#include <X11/Xauth.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

enum class eConnect { kConnected, kRefused, kNoSocket };

// The socket when connected, else -1; kNoSocket when no socket could be made at all.
int Connect(const char* path, bool abstract, eConnect& result) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
  close(socket);
  result = eConnect::kRefused;
  return -1;
}

// A socket that cannot be made says nothing about the server: it counts as taking connections.
bool Connects(const char* path, bool abstract) {
  eConnect result = eConnect::kRefused;
  const int socket = Connect(path, abstract, result);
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
std::vector<uint8_t> SetupRequest(const std::string& number) {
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

// Reads until the buffer is full; false when the server closes first or the time runs out.
bool ReceiveAll(int socket, uint8_t* buffer, size_t size, std::chrono::steady_clock::time_point deadline) {
  size_t received = 0;
  while (received < size) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{socket, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1) return false;
    const ssize_t count = recv(socket, buffer + received, size - received, 0);
    if (count <= 0) return false;
    received += static_cast<size_t>(count);
  }
  return true;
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
  if (!ReceiveAll(socket, header, sizeof(header), deadline)) return {eKind::kClosed, {}};
  if (header[0] == kSuccess) return {eKind::kAccepted, {}};
  const size_t dataLength = std::min<size_t>((header[6] | (header[7] << 8)) * 4u, kMaxAnswerData);
  std::vector<uint8_t> data(dataLength);
  if (!ReceiveAll(socket, data.data(), data.size(), deadline)) return {eKind::kRefused, {}};
  // A failure's reason has its own length; a demand for more authentication fills the data.
  if (header[0] == kFailed) return {eKind::kRefused, ReasonOf(data, header[1])};
  if (header[0] == kAuthenticate) return {eKind::kRefused, ReasonOf(data, data.size())};
  return {eKind::kRefused, {}};
}

}  // namespace

std::string LocalXServerSocket(const char* display) {
  if (display == nullptr) return {};
  std::string name = display;
  if (name.rfind("unix:", 0) == 0) name.erase(0, 4);
  if (name.empty() || name[0] != ':') return {};
  const std::string number = name.substr(1, name.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
  return "/tmp/.X11-unix/X" + number;
}

// The X server listens on the path and, on Linux, on the same name in the abstract namespace.
bool TakesConnections(const char* socketPath) { return Connects(socketPath, true) || Connects(socketPath, false); }

cXServerAnswer AskLocalXServer(const char* display, int timeoutMilliseconds) {
  const std::string path = LocalXServerSocket(display);
  if (path.empty()) return {};
  eConnect result = eConnect::kRefused;
  int socket = Connect(path.c_str(), true, result);
  if (socket < 0) socket = Connect(path.c_str(), false, result);
  if (socket < 0) return {};
  const std::string name = display;
  const size_t colon = name.rfind(':');
  const std::string number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
  cXServerAnswer answer{cXServerAnswer::eKind::kClosed, {}};
  if (SendAll(socket, SetupRequest(number))) answer = ReadAnswer(socket, timeoutMilliseconds);
  close(socket);
  return answer;
}
