#pragma once

// The coroutine types the timed operations are made of. Every compiler the game is built
// with has coroutines, but the standard library of the browser build is older than the
// standard header and keeps them under their experimental name; this is the one place that
// knows.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutine {
using std::coroutine_handle;
using std::suspend_never;
}  // namespace engine::coroutine
#else
#include <experimental/coroutine>
namespace engine::coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_never;
}  // namespace engine::coroutine
#endif
