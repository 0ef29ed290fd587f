#include "engine/Report.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

// The browser build's exception support keeps no type of the exception being handled.
#if __has_include(<cxxabi.h>) && !defined(__EMSCRIPTEN__)
#include <cxxabi.h>
#define TICKROW_HAS_CXXABI 1
#endif

namespace engine {

namespace {

// The readable name of the type of the exception being handled, empty where the compiler
// keeps none. Only meaningful inside a handler.
std::string CurrentExceptionType() {
#ifdef TICKROW_HAS_CXXABI
  if (const std::type_info* type = abi::__cxa_current_exception_type()) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type->name());
  }
#endif
  return {};
}

// The reports' sink in use, if any; the game runs on one thread.
TakenReports* taken = nullptr;

}  // namespace

void Report(std::string_view message) {
  if (taken) {
    taken->sink_(message);
  } else {
    // One write of the whole line, through C's stdio: the streams library would more than
    // double what a browser downloads before the game's first frame.
    std::string line(kMessagePrefix);
    line.append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

TakenReports::TakenReports(Sink sink) : sink_(std::move(sink)), before_(taken) {
  taken = this;
}

TakenReports::~TakenReports() {
  for (TakenReports** link = &taken; *link; link = &(*link)->before_)
    if (*link == this) {
      *link = before_;
      return;
    }
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const char* text) {
    return text;
  } catch (const std::string& text) {
    return text;
  } catch (...) {
    const std::string type = CurrentExceptionType();
    return type.empty() ? "an error of unknown type" : "an error of type " + type;
  }
}

}  // namespace engine
