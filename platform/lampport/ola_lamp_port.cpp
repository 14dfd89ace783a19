#include "platform/lampport/ola_lamp_port.h"

#include <csignal>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <ola/DmxBuffer.h>
#include <ola/client/StreamingClient.h>

#include "platform/program_message.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kChannels = 8;
// Receivers that take a silent universe for a lost signal drop the lamps
// after a few seconds; a frame every half second keeps them well inside.
constexpr auto kRepeatInterval = std::chrono::milliseconds(500);
// A daemon that went away is looked for again at this pace.
constexpr auto kReconnectInterval = std::chrono::seconds(1);

std::unique_ptr<ola::client::StreamingClient> Connect(uint16_t rpc_port) {
  ola::client::StreamingClient::Options options;
  options.auto_start = false;  // never start a daemon behind the user's back
  options.server_port = rpc_port;
  auto client = std::make_unique<ola::client::StreamingClient>(options);
  if (!client->Setup()) return nullptr;
  return client;
}

class OlaLampPort final : public LampPort {
 public:
  OlaLampPort(unsigned universe, uint16_t rpc_port, std::unique_ptr<ola::client::StreamingClient> client)
      : universe_(universe), rpc_port_(rpc_port), client_(std::move(client)) {
    // The universe shows the lamps from the start, dark until the first
    // step, rather than whatever it held before.
    SendLocked();
    sender_ = std::thread([this] { RepeatLoop(); });
  }
  ~OlaLampPort() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    sender_.join();
    if (client_) client_->Stop();
  }
  OlaLampPort(const OlaLampPort&) = delete;
  OlaLampPort& operator=(const OlaLampPort&) = delete;

  void Write(uint8_t byte) override {
    std::lock_guard lock(mutex_);
    byte_ = byte;
    SendLocked();
  }

  std::string Name() const override {
    return "ola:" + std::to_string(universe_) + ":" + std::to_string(rpc_port_);
  }

 private:
  void SendLocked() {
    last_send_ = SteadyClock::now();
    if (!client_) return;  // the repeat loop reconnects and sends the latest frame
    uint8_t frame[kChannels];
    for (int n = 0; n < kChannels; ++n) frame[n] = (byte_ >> n) & 1 ? 255 : 0;
    ola::DmxBuffer buffer;
    buffer.Set(frame, kChannels);
    if (!client_->SendDmx(universe_, buffer)) {
      client_.reset();
      last_connect_ = SteadyClock::now();
      Report("went away; trying again every second");
    }
  }

  // The show goes on without the daemon; the user learns once that it has
  // gone and once that it is back.
  void Report(const char* what) const {
    PrintMessage("ola: olad on localhost port " + std::to_string(rpc_port_) + " " + what);
  }

  // Keeps the frame alive and looks for a daemon that went away, on timers
  // of their own: a show that writes faster than the repeat still gets its
  // daemon back.
  void RepeatLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      auto deadline = last_send_ + kRepeatInterval;
      if (!client_) deadline = std::min(deadline, last_connect_ + kReconnectInterval);
      wake_.wait_until(lock, deadline, [this] { return stopping_; });
      if (stopping_) break;
      const auto now = SteadyClock::now();
      if (!client_ && now >= last_connect_ + kReconnectInterval) {
        last_connect_ = now;
        client_ = Connect(rpc_port_);
        if (client_) {
          Report("is back; the lamps follow the show again");
          SendLocked();
          continue;
        }
      }
      if (now >= last_send_ + kRepeatInterval) SendLocked();
    }
  }

  const unsigned universe_;
  const uint16_t rpc_port_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<ola::client::StreamingClient> client_;
  uint8_t byte_ = 0;  // LampByte 0 until the first write, as at every start
  bool stopping_ = false;
  SteadyClock::time_point last_send_ = SteadyClock::now();
  SteadyClock::time_point last_connect_ = SteadyClock::now();
  std::thread sender_;
};

}  // namespace

std::unique_ptr<LampPort> MakeOlaLampPort(unsigned universe, uint16_t rpc_port, std::string& error) {
  // A daemon that dies mid-show closes the socket under a pending write;
  // that must end in a failed send, not in the signal ending the program.
  std::signal(SIGPIPE, SIG_IGN);
  auto client = Connect(rpc_port);
  if (!client) {
    error = "ola: cannot reach olad on localhost port " + std::to_string(rpc_port) + " (is the daemon running?)";
    return nullptr;
  }
  return std::make_unique<OlaLampPort>(universe, rpc_port, std::move(client));
}

}  // namespace platform
