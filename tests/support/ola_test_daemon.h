#pragma once
// A private olad for the DMX tests: loopback only, its own RPC port, every
// plugin but the dummy one switched off so that nothing reaches a network,
// and a small synchronous client to patch, fetch and watch a universe.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPSocket.h>

namespace test {

// The DMX frame the lamp port sends for a lamp byte: bit n on channel n + 1.
inline std::vector<uint8_t> DmxFor(uint8_t byte) {
  std::vector<uint8_t> frame;
  for (int n = 0; n < 8; ++n) frame.push_back((byte >> n) & 1 ? 255 : 0);
  return frame;
}

// A loopback TCP port nobody listens on right now.
inline uint16_t FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("no free loopback port");
  ::close(fd);
  return ntohs(addr.sin_port);
}

// One request-and-answer conversation with olad, run to completion or to a
// timeout.
class OlaTestClient {
 public:
  explicit OlaTestClient(uint16_t rpc_port) {
    socket_.reset(ola::network::TCPSocket::Connect(
        ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), rpc_port)));
    if (!socket_) return;
    client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
    client_->Setup();
    ss_.AddReadDescriptor(socket_.get());
  }
  ~OlaTestClient() {
    if (!socket_) return;
    ss_.RemoveReadDescriptor(socket_.get());
    client_->Stop();
  }
  bool connected() const { return socket_ != nullptr; }

  bool PatchDummyOutput(unsigned universe) {
    if (!connected()) return false;
    ok_ = false;
    client_->Patch(1, 0, ola::client::OUTPUT_PORT, ola::client::PATCH, universe,
                   ola::NewSingleCallback(this, &OlaTestClient::OnSet));
    RunFor(2000);
    return ok_;
  }

  std::optional<std::vector<uint8_t>> Fetch(unsigned universe) {
    if (!connected()) return std::nullopt;
    ok_ = false;
    client_->FetchDMX(universe, ola::NewSingleCallback(this, &OlaTestClient::OnFetch));
    RunFor(2000);
    if (!ok_) return std::nullopt;
    return frame_;
  }

  // The frames that reach the universe within duration_ms; arrival_us, if
  // given, receives when each arrived (the monotonic clock).
  std::vector<std::vector<uint8_t>> Watch(unsigned universe, int duration_ms,
                                          std::vector<uint64_t>* arrival_us = nullptr) {
    frames_.clear();
    arrival_us_ = arrival_us;
    if (arrival_us_) arrival_us_->clear();
    if (!connected()) return frames_;
    client_->SetDMXCallback(ola::NewCallback(this, &OlaTestClient::OnFrame));
    client_->RegisterUniverse(universe, ola::client::REGISTER, ola::NewSingleCallback(this, &OlaTestClient::OnRegistered));
    ss_.RegisterSingleTimeout(unsigned(duration_ms), ola::NewSingleCallback(&ss_, &ola::io::SelectServer::Terminate));
    ss_.Run();
    return frames_;
  }
  // Ends a Watch early; from any thread.
  void StopWatching() { ss_.Terminate(); }

 private:
  void RunFor(int timeout_ms) {
    auto id = ss_.RegisterSingleTimeout(unsigned(timeout_ms),
                                        ola::NewSingleCallback(&ss_, &ola::io::SelectServer::Terminate));
    ss_.Run();
    ss_.RemoveTimeout(id);
  }
  void OnSet(const ola::client::Result& result) {
    ok_ = result.Success();
    ss_.Terminate();
  }
  void OnRegistered(const ola::client::Result&) {}
  void OnFetch(const ola::client::Result& result, const ola::client::DMXMetadata&, const ola::DmxBuffer& dmx) {
    ok_ = result.Success();
    frame_.assign(dmx.GetRaw(), dmx.GetRaw() + dmx.Size());
    ss_.Terminate();
  }
  void OnFrame(const ola::client::DMXMetadata&, const ola::DmxBuffer& dmx) {
    if (arrival_us_) {
      timespec ts{};
      ::clock_gettime(CLOCK_MONOTONIC, &ts);
      arrival_us_->push_back(uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000);
    }
    frames_.emplace_back(dmx.GetRaw(), dmx.GetRaw() + dmx.Size());
  }

  ola::io::SelectServer ss_;
  std::unique_ptr<ola::network::TCPSocket> socket_;
  std::unique_ptr<ola::client::OlaClient> client_;
  bool ok_ = false;
  std::vector<uint8_t> frame_;
  std::vector<std::vector<uint8_t>> frames_;
  std::vector<uint64_t>* arrival_us_ = nullptr;
};

// A receiver on the rig: listens to universes on a thread of its own and
// keeps every frame that reaches them, in order. While it listens, olad
// keeps the universes even where no port is patched to them (the dummy
// device has one port, so a second universe lives this way).
class OlaUniverseWatch {
 public:
  struct Frame {
    unsigned universe = 0;
    std::vector<uint8_t> levels;
  };

  // Returns once olad has taken every registration.
  OlaUniverseWatch(uint16_t rpc_port, std::vector<unsigned> universes) {
    socket_.reset(ola::network::TCPSocket::Connect(
        ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), rpc_port)));
    if (!socket_) throw std::runtime_error("no olad to watch on port " + std::to_string(rpc_port));
    client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
    client_->Setup();
    client_->SetDMXCallback(ola::NewCallback(this, &OlaUniverseWatch::OnFrame));
    ss_.AddReadDescriptor(socket_.get());
    for (unsigned universe : universes)
      client_->RegisterUniverse(universe, ola::client::REGISTER,
                                ola::NewSingleCallback(this, &OlaUniverseWatch::OnRegistered));
    waiting_for_ = universes.size();
    thread_ = std::thread([this] { ss_.Run(); });
    std::unique_lock lock(mutex_);
    if (!registered_.wait_for(lock, std::chrono::seconds(5), [this] { return waiting_for_ == 0; }))
      throw std::runtime_error("olad did not take the registrations");
  }
  ~OlaUniverseWatch() {
    ss_.Terminate();
    thread_.join();
    ss_.RemoveReadDescriptor(socket_.get());
    client_->Stop();
  }
  OlaUniverseWatch(const OlaUniverseWatch&) = delete;
  OlaUniverseWatch& operator=(const OlaUniverseWatch&) = delete;

  std::vector<Frame> Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }

 private:
  void OnRegistered(const ola::client::Result&) {
    std::lock_guard lock(mutex_);
    if (waiting_for_ > 0 && --waiting_for_ == 0) registered_.notify_all();
  }
  void OnFrame(const ola::client::DMXMetadata& metadata, const ola::DmxBuffer& dmx) {
    std::lock_guard lock(mutex_);
    frames_.push_back({metadata.universe, std::vector<uint8_t>(dmx.GetRaw(), dmx.GetRaw() + dmx.Size())});
  }

  ola::io::SelectServer ss_;
  std::unique_ptr<ola::network::TCPSocket> socket_;
  std::unique_ptr<ola::client::OlaClient> client_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable registered_;
  size_t waiting_for_ = 0;
  std::vector<Frame> frames_;
};

// olad on its own RPC port, stopped by its process id when the object goes.
class OlaTestDaemon {
 public:
  explicit OlaTestDaemon(uint16_t rpc_port = FreeLoopbackPort(), unsigned universe = 1) : rpc_port_(rpc_port) {
    WriteConfig();
    Start();
    // The daemon needs a moment to open its RPC port; the patch is the
    // first call that proves it answers.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < give_up) {
      if (OlaTestClient(rpc_port_).PatchDummyOutput(universe)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Stop();
    throw std::runtime_error("olad did not answer on port " + std::to_string(rpc_port_));
  }
  ~OlaTestDaemon() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(config_dir_, ec);
  }
  OlaTestDaemon(const OlaTestDaemon&) = delete;
  OlaTestDaemon& operator=(const OlaTestDaemon&) = delete;

  uint16_t rpc_port() const { return rpc_port_; }
  pid_t pid() const { return pid_; }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  void WriteConfig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvalux-olad-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    config_dir_ = buffer.data();
    for (const char* plugin : {"artnet", "e131", "espnet", "kinet", "opc", "openpixelcontrol", "osc", "pathport",
                               "sandnet", "shownet", "nanoleaf", "usbserial", "usbdmx", "ftdidmx", "opendmx",
                               "karate", "renard", "spi", "uartdmx", "gpio", "milinst", "stageprofi", "dmx4linux"})
      std::ofstream(config_dir_ / ("ola-" + std::string(plugin) + ".conf")) << "enabled = false\n";
    std::ofstream(config_dir_ / "ola-dummy.conf") << "enabled = true\n";
    // The daemon writes its preferences back; as nobody it needs the right.
    ::chmod(config_dir_.c_str(), 0777);
    for (const auto& entry : std::filesystem::directory_iterator(config_dir_)) ::chmod(entry.path().c_str(), 0666);
  }

  void Start() {
    std::string port = std::to_string(rpc_port_);
    std::string dir = config_dir_.string();
    // olad refuses to run as root; drop to nobody before exec so that the
    // pid we hold is the daemon's own.
    passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      if (nobody && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) ::_exit(126);
      int null_fd = ::open("/dev/null", O_WRONLY);
      if (null_fd >= 0) {
        ::dup2(null_fd, 1);
        ::dup2(null_fd, 2);
      }
      ::execlp("olad", "olad", "-r", port.c_str(), "--no-http", "--no-register-with-dns-sd", "-c", dir.c_str(),
               "-l", "1", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  uint16_t rpc_port_;
  std::filesystem::path config_dir_;
  pid_t pid_ = -1;
};

}  // namespace test
