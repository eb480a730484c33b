// The one place that includes the coroutine library: the web build's compiler ships it only as
// <experimental/coroutine>, every other compiler as <coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace sb::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace sb::coro
#else
#include <experimental/coroutine>
namespace sb::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sb::coro
#endif
