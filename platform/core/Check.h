#pragma once
// Programmer errors in the use of the kernel (a component made outside
// AddComponent, a tree changed while it is being walked, an immediate destroy
// from inside the object's own hooks). In debug and test builds a failed check
// reports "<file>:<line>: <message>" to the check handler, which by default logs
// it as an error and aborts; the kernel then carries on as safely as it can
// (for a handler that returns). Release builds compile the checks away.
//
//   ENGINE_CHECK(owner != nullptr, "a component must be made by AddComponent");
//
// Tests observe checks with a CheckCapture, or with a death test of the default.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CheckFailure {
  std::string file;
  int line = 0;
  std::string message;
};

class Checks {
 public:
  using Handler = std::function<void(const CheckFailure&)>;

  static constexpr bool kEnabled =
#ifdef NDEBUG
      false;
#else
      true;
#endif

  static void Fail(const char* file, int line, std::string_view message);
  // Replaces the handler (null restores the default); returns the previous one.
  static Handler SetHandler(Handler handler);
};

// Records every failed check while it lives, instead of aborting.
class CheckCapture {
 public:
  CheckCapture();
  ~CheckCapture();
  CheckCapture(const CheckCapture&) = delete;
  CheckCapture& operator=(const CheckCapture&) = delete;

  const std::vector<CheckFailure>& failures() const { return failures_; }
  bool Contains(std::string_view text) const;

 private:
  std::vector<CheckFailure> failures_;
  Checks::Handler previous_;
};

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_CHECK(condition, message) \
  do {                                   \
    (void)sizeof(!(condition));          \
  } while (false)
#else
#define ENGINE_CHECK(condition, message)                     \
  do {                                                       \
    if (!(condition))                                        \
      ::engine::Checks::Fail(__FILE__, __LINE__, (message)); \
  } while (false)
#endif
