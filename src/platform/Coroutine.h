#pragma once
// The one place that names the coroutine library: the standard header where the library has it,
// the experimental one where it does not yet (clang 14 with libc++).
#if __has_include(<coroutine>) && (!defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 16000)
#include <coroutine>
namespace lm::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace lm::coro
#else
#include <experimental/coroutine>
namespace lm::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lm::coro
#endif
