/*
 * Finds a parallel port through libieee1284, opens and claims it, and writes lamp bytes to it.
 * MakeParportLampPort runs these steps in order, with FindPort and ParportMatches choosing the
 * port. When opening fails, OpenErrno and ParportOpenFailure work out a message the user can act
 * on. The port points into the library's list, so the list must live as long as the port is used;
 * ParportLampPort takes over both.
 */
#include "backends/lampport/parport_lamp_port.h"

#include <fcntl.h>
#include <grp.h>
#include <ieee1284.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

constexpr unsigned long kFirstPortAddress = 0x378;

std::string Reason(int code) {
  switch (code) {
    case E1284_NOTIMPL: return "not implemented for this port";
    case E1284_NOTAVAIL: return "not available on this system";
    case E1284_NOMEM: return "out of memory";
    case E1284_INIT: return "the port could not be initialised";
    case E1284_SYS: return "system error";
    case E1284_INVALIDPORT: return "invalid port";
    default: return "error " + std::to_string(code);
  }
}

// Resolves symbolic links and ".." when the texts differ, so a link to a device file matches the
// device. A path that cannot be resolved counts as different.
bool SameFile(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::error_code ec1, ec2;
  auto ca = std::filesystem::weakly_canonical(std::filesystem::path(a), ec1);
  auto cb = std::filesystem::weakly_canonical(std::filesystem::path(b), ec2);
  return !ec1 && !ec2 && ca == cb;
}

// The errno of opening the device file as the library would.
int OpenErrno(const std::string& device_file) {
  int fd = ::open(device_file.c_str(), O_RDWR | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  // 0 means this attempt worked although the library's failed; the caller then reports the
  // library's own code instead.
  return 0;
}

// Empty when the file cannot be examined or its group has no entry; the message then leaves out
// the advice to join a group.
std::string GroupOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  const group* g = ::getgrgid(st.st_gid);
  return g && g->gr_name ? g->gr_name : std::string();
}

// Owns the list and a port that is already open and claimed. The destructor must release, close
// and free in that order, since freeing the list ends the port too. A copy would do all this
// twice, hence no copying.
class ParportLampPort final : public LampPort {
 public:
  ParportLampPort(parport_list list, parport* port) : list_(list), port_(port) {}
  ~ParportLampPort() override {
    // The lamps keep the last pattern: releasing the port leaves the data
    // register as it is.
    ieee1284_release(port_);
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

std::string Listed(const parport_list& list) {
  std::string names;
  for (int i = 0; i < list.portc; ++i) {
    if (!names.empty()) names += ", ";
    names += list.portv[i]->name ? list.portv[i]->name : "?";
  }
  return names;
}

// The result belongs to list and must not be used after the list is freed. Null means no match, or
// an empty list.
parport* FindPort(const parport_list& list, const std::string& device) {
  if (device.empty()) {
    // Without a parport driver the library offers the legacy addresses in
    // the order 0x278, 0x378, 0x3bc; the first port of a PC is 0x378.
    for (int i = 0; i < list.portc; ++i)
      if (!list.portv[i]->filename || std::string_view(list.portv[i]->filename) == "/dev/port")
        if (list.portv[i]->base_addr == kFirstPortAddress) return list.portv[i];
    // No legacy port at 0x378: take whatever the library lists first.
    return list.portc > 0 ? list.portv[0] : nullptr;
  }
  for (int i = 0; i < list.portc; ++i) {
    parport* p = list.portv[i];
    if (ParportMatches(device, p->name, p->filename, p->base_addr)) return p;
  }
  return nullptr;
}

}  // namespace

// Tries wanted as an address, then as a kernel name, then as an absolute path; the first form that
// fits decides, and anything else matches no port.
bool ParportMatches(std::string_view wanted, const char* name, const char* filename, unsigned long base_addr) {
  const std::string_view port_name = name ? name : "";
  const std::string_view file = filename ? filename : "";
  unsigned long address = 0;
  if (ParseParportAddress(wanted, address)) return base_addr == address;
  if (IsKernelPortName(wanted)) return port_name == wanted || file == "/dev/" + std::string(wanted);
  // /dev/port reaches all I/O ports, so as a file name it cannot tell one parallel port from
  // another and is left out. The second test finds a port by the device file its kernel name
  // implies, even when the library lists another file.
  if (!wanted.empty() && wanted.front() == '/')
    return (!file.empty() && file != "/dev/port" && SameFile(wanted, file)) ||
           (IsKernelPortName(port_name) && SameFile(wanted, "/dev/" + std::string(port_name)));
  return false;
}

// An empty device_file selects the direct I/O messages; otherwise the errno picks the message and
// /dev/port gets advice of its own.
std::string ParportOpenFailure(const std::string& port, const std::string& device_file, int open_errno) {
  const std::string head = "parport: ";
  if (device_file.empty()) {
    if (open_errno == EPERM || open_errno == EACCES)
      return head + "no access to " + port + ": direct port I/O needs root (the ppdev module offers /dev/parport0)";
    return head + "cannot open " + port + " by direct port I/O: " + std::strerror(open_errno);
  }
  switch (open_errno) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      if (device_file == "/dev/port")
        return head + "no such port " + port + ": tried /dev/port, which this machine lacks " +
               "(the parport_pc and ppdev modules give /dev/parport0)";
      return head + "no such port " + port + ": tried " + device_file + ", " + std::strerror(open_errno);
    case EACCES:
    case EPERM: {
      if (device_file == "/dev/port") return head + "no access to " + port + ": /dev/port needs root";
      const std::string group = GroupOf(device_file);
      return head + "no access to " + port + ": " + device_file + " is not writable for this user" +
             (group.empty() ? "" : " (join the group " + group + " and log in again)");
    }
    case EBUSY: return head + port + " is in use: " + device_file + " is busy";
    default: return head + "cannot open " + port + " through " + device_file + ": " + std::strerror(open_errno);
  }
}

// Each failure undoes just the steps already done: the list is freed once it has been found, and
// the port is closed first if it was opened.
std::unique_ptr<LampPort> MakeParportLampPort(const std::string& device, std::string& error) {
  parport_list list{};
  int rc = ieee1284_find_ports(&list, 0);
  if (rc != E1284_OK) {
    error = "parport: cannot list the parallel ports: " + Reason(rc);
    return nullptr;
  }
  parport* port = FindPort(list, device);
  if (!port) {
    // The message reads the list, so it is built before the list is freed.
    error = list.portc == 0 ? "parport: no parallel port found on this machine"
                            : "parport: no such port \"" + device + "\" (this machine has " + Listed(list) + ")";
    ieee1284_free_ports(&list);
    return nullptr;
  }
  const std::string name = port->name ? port->name : device;
  const std::string file = port->filename ? port->filename : "";
  int capabilities = 0;
  rc = ieee1284_open(port, 0, &capabilities);
  if (rc != E1284_OK) {
    // The library returns its own code, not an errno, so the device file is opened again to learn
    // one. Without a file the user decides: EPERM leads to the advice about root, while root
    // itself gets EIO.
    const int open_errno = file.empty() ? (::geteuid() == 0 ? EIO : EPERM) : OpenErrno(file);
    error = open_errno == 0 ? "parport: cannot open " + name + ": " + Reason(rc)
                            : ParportOpenFailure(name, file, open_errno);
    ieee1284_free_ports(&list);
    return nullptr;
  }
  rc = ieee1284_claim(port);
  if (rc != E1284_OK) {
    // E1284_SYS is taken as a sign that another program holds the port; other codes are spelled
    // out by Reason.
    error = "parport: cannot claim " + name + (rc == E1284_SYS ? " (is another program using it?)" : ": " + Reason(rc));
    ieee1284_close(port);
    ieee1284_free_ports(&list);
    return nullptr;
  }
  // The port object now frees the list, so it must not be freed here.
  return std::make_unique<ParportLampPort>(list, port);
}

}  // namespace platform
