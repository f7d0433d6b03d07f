#include "toolkit/web/refusals.h"

#include <emscripten/emscripten.h>

#include <string>

#include "toolkit/core/error.h"
#include "toolkit/core/translate.h"

namespace toolkit::web {

namespace {
std::string kept;
std::string taken;
}  // namespace

void keepRefusal(const std::exception& error) {
  if (const auto* e = dynamic_cast<const Error*>(&error)) kept = e->message();
  else kept = error.what();
  if (kept.empty()) keepUnknownRefusal();
}

void keepUnknownRefusal() { kept = translate("toolkit", "The page could not do that."); }

}  // namespace toolkit::web

extern "C" {

// The message of the last refusal since the last call, "" when none; taking it clears it.
EMSCRIPTEN_KEEPALIVE const char* shellTakeError() {
  toolkit::web::taken = std::move(toolkit::web::kept);
  toolkit::web::kept.clear();
  return toolkit::web::taken.c_str();
}

}  // extern "C"
