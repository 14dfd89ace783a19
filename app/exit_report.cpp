/*
 * Runs the program body and turns the ways it can end into an exit code, writing any reason to the
 * given stream.
 */
#include "app/exit_report.h"

#include <exception>
#include <new>

#include "platform/graphics.h"
#include "platform/program_message.h"
#include "platform/run_error.h"

namespace platform {
namespace {

int Report(const RuntimeError& error, std::ostream& err) {
  if (InGraphics()) LeaveGraphics();
  err << error.what() << "\n";
  if (!error.detail().empty()) err << error.detail() << "\n";
  err.flush();
  return error.code();
}

}  // namespace

// Exception types not caught here pass through to the caller.
int RunAndReport(const std::function<void()>& body, std::ostream& err) {
  try {
    body();
  } catch (const ExitProgram& exit) {
    if (!exit.message().empty()) err << MessageLine(exit.message());
    return exit.code();
  } catch (const RuntimeError& error) {
    return Report(error, err);
  } catch (const std::bad_alloc&) {
    // Wrapped so that it takes the same path as other run-time errors, leaving graphics included.
    return Report(RuntimeError(kErrHeapOverflow, "out of memory"), err);
  }
  return 0;
}

}  // namespace platform
