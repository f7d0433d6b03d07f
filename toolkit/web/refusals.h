#pragma once
// A session's refusal on the page: a binding that the script calls runs its
// body through `guarded`, which keeps the message of any exception for the
// script (shellTakeError) instead of letting it cross into JavaScript as a
// bare number. The shell checks after every call into the module and shows
// the message in its message box.
#include <exception>
#include <type_traits>
#include <utility>

namespace toolkit::web {

void keepRefusal(const std::exception& error);
void keepUnknownRefusal();

// f's result, or `failed` when f threw (the message kept for the script).
template <class F, class R = std::invoke_result_t<F>>
R guarded(F&& f, R failed = R{}) {
  try {
    return std::forward<F>(f)();
  } catch (const std::exception& e) {
    keepRefusal(e);
  } catch (...) {
    keepUnknownRefusal();
  }
  return failed;
}

// The same for a body that gives nothing.
template <class F>
  requires std::is_void_v<std::invoke_result_t<F>>
void guarded(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    keepRefusal(e);
  } catch (...) {
    keepUnknownRefusal();
  }
}

}  // namespace toolkit::web
