#include "backends/lampport/ola_lamp_port.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/client/StreamingClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPSocket.h>

#include "platform/front_end.h"

#include "platform/program_message.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Receivers that take a silent universe for a lost signal drop the lamps
// after a few seconds; a frame every half second keeps them well inside.
constexpr auto kRepeatInterval = std::chrono::milliseconds(500);
// A daemon that went away is looked for again at this pace.
constexpr auto kReconnectInterval = std::chrono::seconds(1);
constexpr unsigned kQueryTimeoutMs = 2000;

std::unique_ptr<ola::client::StreamingClient> Connect(uint16_t rpc_port) {
  ola::client::StreamingClient::Options options;
  options.auto_start = false;  // never start a daemon behind the user's back
  options.server_port = rpc_port;
  auto client = std::make_unique<ola::client::StreamingClient>(options);
  if (!client->Setup()) return nullptr;
  return client;
}

// The universes olad knows (a port is patched to them, or a client listens);
// nothing when it does not answer. The streaming client cannot ask: the
// daemon drops frames for an unknown universe without a word.
class UniverseQuery {
 public:
  std::optional<std::vector<unsigned>> Run(uint16_t rpc_port) {
    std::unique_ptr<ola::network::TCPSocket> socket(ola::network::TCPSocket::Connect(
        ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), rpc_port)));
    if (!socket) return std::nullopt;
    ola::client::OlaClient client(socket.get());
    if (client.Setup()) {
      ss_.AddReadDescriptor(socket.get());
      client.FetchUniverseList(ola::NewSingleCallback(this, &UniverseQuery::OnList));
      ss_.RegisterSingleTimeout(kQueryTimeoutMs, ola::NewSingleCallback(&ss_, &ola::io::SelectServer::Terminate));
      ss_.Run();
      ss_.RemoveReadDescriptor(socket.get());
    }
    client.Stop();
    return found_;
  }

 private:
  void OnList(const ola::client::Result& result, const std::vector<ola::client::OlaUniverse>& universes) {
    if (result.Success()) {
      found_.emplace();
      for (const ola::client::OlaUniverse& u : universes) found_->push_back(u.Id());
    }
    ss_.Terminate();
  }

  ola::io::SelectServer ss_;
  std::optional<std::vector<unsigned>> found_;
};

std::string TimeOfDay() {
  const time_t now = ::time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

class OlaLampPort final : public LampPort {
 public:
  OlaLampPort(const DmxPatch& patch, uint16_t rpc_port, std::unique_ptr<ola::client::StreamingClient> client)
      : rpc_port_(rpc_port), client_(std::move(client)) {
    for (DmxUniverseRows& rows : PatchedUniverses(patch))
      universes_.push_back({std::move(rows), std::vector<uint8_t>(size_t(patch.frame_channels)), {}, {}});
    scratch_.resize(size_t(patch.frame_channels));
    // Every universe shows the lamps from the start, at their off levels
    // until the first step, rather than whatever it held before.
    std::lock_guard lock(mutex_);
    const auto now = SteadyClock::now();
    for (Universe& u : universes_) {
      RenderDmxFrame(u.rows, byte_, u.levels);
      SendLocked(u, now);
    }
    sender_ = std::thread([this] { RepeatLoop(); });
  }
  ~OlaLampPort() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    sender_.join();
    // Nothing more is sent: the lamps keep the last pattern.
    if (client_) client_->Stop();
  }
  OlaLampPort(const OlaLampPort&) = delete;
  OlaLampPort& operator=(const OlaLampPort&) = delete;

  // Only the universes whose frame changes are sent: a step that moves the
  // lamps of one universe costs one frame, however many the patch names.
  void Write(uint8_t byte) override {
    std::lock_guard lock(mutex_);
    byte_ = byte;
    const auto now = SteadyClock::now();
    for (Universe& u : universes_) {
      RenderDmxFrame(u.rows, byte_, scratch_);
      if (scratch_ == u.levels) continue;
      u.levels.swap(scratch_);
      SendLocked(u, now);
    }
  }

  std::string Name() const override {
    std::string name = "ola:";
    for (const Universe& u : universes_) {
      if (&u != &universes_.front()) name += ',';
      name += std::to_string(u.rows.universe);
    }
    name += ':';
    name += std::to_string(rpc_port_);
    return name;
  }

 private:
  struct Universe {
    DmxUniverseRows rows;
    std::vector<uint8_t> levels;  // the frame as it stands
    ola::DmxBuffer buffer;        // kept, so that a send allocates nothing
    SteadyClock::time_point last_send;
  };

  void SendLocked(Universe& u, SteadyClock::time_point now) {
    u.last_send = now;
    if (!client_) return;  // the repeat loop reconnects and sends the latest frames
    u.buffer.Set(u.levels.data(), unsigned(u.levels.size()));
    if (!client_->SendDmx(u.rows.universe, u.buffer)) {
      client_.reset();
      last_connect_ = now;
      Report("went away; trying again every second");
      PostOutputStatus("no DMX since " + TimeOfDay() + ": olad on port " + std::to_string(rpc_port_) +
                       " went away, trying again");
    }
  }

  // The show goes on without the daemon; the user learns once that it has
  // gone and once that it is back.
  void Report(const char* what) const {
    PrintMessage("ola: olad on localhost port " + std::to_string(rpc_port_) + " " + what);
  }

  SteadyClock::time_point NextRepeatLocked() const {
    SteadyClock::time_point next = SteadyClock::time_point::max();
    for (const Universe& u : universes_) next = std::min(next, u.last_send + kRepeatInterval);
    return next;
  }

  // Keeps every universe's frame alive and looks for a daemon that went
  // away, on timers of their own: a show that writes faster than the repeat
  // still gets its daemon back.
  void RepeatLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      auto deadline = NextRepeatLocked();
      if (!client_) deadline = std::min(deadline, last_connect_ + kReconnectInterval);
      wake_.wait_until(lock, deadline, [this] { return stopping_; });
      if (stopping_) break;
      const auto now = SteadyClock::now();
      if (!client_ && now >= last_connect_ + kReconnectInterval) {
        last_connect_ = now;
        client_ = Connect(rpc_port_);
        if (client_) {
          Report("is back; the lamps follow the show again");
          PostOutputStatus("DMX back since " + TimeOfDay() + ": olad on port " + std::to_string(rpc_port_) +
                           " answers again");
          for (Universe& u : universes_) SendLocked(u, now);
          continue;
        }
      }
      for (Universe& u : universes_)
        if (now >= u.last_send + kRepeatInterval) SendLocked(u, now);
    }
  }

  const uint16_t rpc_port_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<ola::client::StreamingClient> client_;
  std::vector<Universe> universes_;
  std::vector<uint8_t> scratch_;
  uint8_t byte_ = 0;  // LampByte 0 until the first write, as at every start
  bool stopping_ = false;
  SteadyClock::time_point last_connect_ = SteadyClock::now();
  std::thread sender_;
};

}  // namespace

std::unique_ptr<LampPort> MakeOlaLampPort(const DmxPatch& patch, uint16_t rpc_port, std::string& error) {
  // A daemon that dies mid-show closes the socket under a pending write;
  // that must end in a failed send, not in the signal ending the program.
  std::signal(SIGPIPE, SIG_IGN);
  auto client = Connect(rpc_port);
  if (!client) {
    error = "ola: cannot reach olad on localhost port " + std::to_string(rpc_port) + " (is the daemon running?)";
    return nullptr;
  }
  if (const auto known = UniverseQuery().Run(rpc_port)) {
    for (const DmxUniverseRows& u : PatchedUniverses(patch)) {
      if (std::find(known->begin(), known->end(), u.universe) != known->end()) continue;
      PrintMessage("ola: olad on localhost port " + std::to_string(rpc_port) + " has no universe " +
                   std::to_string(u.universe) + " (no port is patched to it); its channels go nowhere until one is");
    }
  }
  return std::make_unique<OlaLampPort>(patch, rpc_port, std::move(client));
}

}  // namespace platform
