// A fixed set of threads that run one parallel loop at a time: indices are handed out in
// small runs from a shared counter, so a thread that finishes early takes more.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bivio {

class WorkerPool {
  public:
    // `threads` in all, the caller of For included.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Size() const { return unsigned(helpers.size()) + 1; }

    // Calls body(i) for every i below n, `grain` indices at a time, and returns when all
    // are done. The first exception thrown is rethrown here.
    void For(std::size_t n, std::size_t grain, const std::function<void(std::size_t)>& body);

  private:
    void Work();
    void Help();

    std::vector<std::thread> helpers;
    std::mutex mutex;
    std::condition_variable wake, done;
    std::uint64_t generation = 0;
    bool stopping = false;
    unsigned busy = 0;
    // The loop under way.
    const std::function<void(std::size_t)>* body = nullptr;
    std::size_t count = 0, step = 1;
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
};

}  // namespace bivio
