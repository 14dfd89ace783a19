/*
 * Drives the lamps through a parallel port found with libieee1284. The factory lists the ports,
 * picks one, opens and claims it, and hands the list and the port to the lamp port object. From
 * then on that object owns both and gives them back in its destructor. Each failure on the way
 * undoes what was done so far and returns null with a reason.
 */
#include "platform/lampport/parport_lamp_port.h"

#include <ieee1284.h>

#include <string_view>

namespace platform {
namespace {

std::string Reason(int code) {
  switch (code) {
    case E1284_NOTIMPL: return "not implemented for this port";
    case E1284_NOTAVAIL: return "not available on this system";
    case E1284_NOMEM: return "out of memory";
    case E1284_INIT: return "the port could not be initialised (no access?)";
    case E1284_SYS: return "system error (no permission on the port device?)";
    case E1284_INVALIDPORT: return "invalid port";
    default: return "error " + std::to_string(code);
  }
}

class ParportLampPort final : public LampPort {
 public:
  // Expects a port already opened and claimed. It is an entry of list, so the list must live as
  // long as the port is used, and the caller must not free its own copy.
  ParportLampPort(parport_list list, parport* port) : list_(list), port_(port) {}
  ~ParportLampPort() override {
    // The lamps keep the last pattern: releasing the port leaves the data
    // register as it is.
    ieee1284_release(port_);
    // Closing comes before the list is freed, because port_ was taken from that list.
    ieee1284_close(port_);
    ieee1284_free_ports(&list_);
  }
  ParportLampPort(const ParportLampPort&) = delete;
  ParportLampPort& operator=(const ParportLampPort&) = delete;

  void Write(uint8_t byte) override { ieee1284_write_data(port_, byte); }
  std::string Name() const override { return std::string("parport:") + port_->name; }

 private:
  parport_list list_;
  parport* port_;
};

}  // namespace

std::unique_ptr<LampPort> MakeParportLampPort(const std::string& device, std::string& error) {
  parport_list list{};
  int rc = ieee1284_find_ports(&list, 0);
  if (rc != E1284_OK) {
    error = "parport: cannot list the parallel ports: " + Reason(rc);
    return nullptr;
  }
  parport* port = nullptr;
  for (int i = 0; i < list.portc && !port; ++i) {
    parport* p = list.portv[i];
    bool named = (p->name && device == p->name) || (p->filename && device == p->filename);
    // The first match ends the loop. An empty device matches the first entry, which stays the
    // choice when no 0x378 turns up below.
    if (device.empty() || named) port = p;
  }
  if (device.empty()) {
    // Without a parport driver the library offers the legacy addresses in
    // the order 0x278, 0x378, 0x3bc; the first port of a PC is 0x378.
    for (int i = 0; i < list.portc; ++i)
      if (list.portv[i]->name && std::string_view(list.portv[i]->name) == "0x378") port = list.portv[i];
  }
  // An empty device finds a port in any list that has one, so the second message is left for a
  // name that matched nothing.
  if (!port) {
    error = list.portc == 0 ? "parport: no parallel port found on this machine"
                            : "parport: no parallel port named \"" + device + "\"";
    ieee1284_free_ports(&list);
    return nullptr;
  }
  int capabilities = 0;
  rc = ieee1284_open(port, 0, &capabilities);
  if (rc != E1284_OK) {
    error = std::string("parport: cannot open ") + port->name + ": " + Reason(rc);
    ieee1284_free_ports(&list);
    return nullptr;
  }
  rc = ieee1284_claim(port);
  if (rc != E1284_OK) {
    error = std::string("parport: cannot claim ") + port->name + ": " + Reason(rc);
    // No object exists yet whose destructor would clean up, so the opened port is closed here.
    ieee1284_close(port);
    ieee1284_free_ports(&list);
    return nullptr;
  }
  return std::make_unique<ParportLampPort>(list, port);
}

}  // namespace platform
