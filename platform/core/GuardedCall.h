#pragma once
// The one place where the engine catches what a hook, routine, handler, posted
// job or scene builder throws: the failure is logged as an exception, as
// "<what> threw: <message>", and the caller goes on.
//
//   GuardedCall([&] { c.Update(); }, [&] { return "Update of " + c.TypeName(); });
//
// The description is only built when something was thrown.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// "<what> threw: <message>", or "<what> threw an unknown exception" for null.
void LogThrown(std::string_view what, const char* message);

// True when `work` returned normally.
template <class Work, class Describe>
requires std::is_invocable_v<Describe>
bool GuardedCall(Work&& work, Describe&& describe) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    LogThrown(std::string(describe()), e.what());
  } catch (...) {
    LogThrown(std::string(describe()), nullptr);
  }
  return false;
}

template <class Work>
bool GuardedCall(Work&& work, std::string_view what) {
  return GuardedCall(std::forward<Work>(work), [what] { return what; });
}

}  // namespace engine
