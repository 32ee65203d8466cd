/*
 * Spreads a loop's indices over the calling thread and the helper threads. For publishes the loop
 * under the mutex and raises generation, then the helpers and the caller claim runs of indices in
 * Work until none are left. The loop's fields are shared, so calls to For must not overlap, nor
 * may a body call For.
 */
#include "author/WorkerPool.h"

namespace bivio {

WorkerPool::WorkerPool(unsigned threads) {
    // Starts at 1 because the caller of For works too: 4 threads make 3 helpers, 0 or 1 make none.
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back([this] { Help(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : helpers) t.join();
}

void WorkerPool::For(std::size_t n, std::size_t grain,
                     const std::function<void(std::size_t)>& loop) {
    if (n == 0) return;
    {
        std::lock_guard lock(mutex);
        body = &loop;
        count = n;
        step = grain ? grain : 1;
        next = 0;
        failure = nullptr;
        busy = unsigned(helpers.size());
        ++generation;
    }
    wake.notify_all();
    Work();
    std::unique_lock lock(mutex);
    // Waits for each helper, even one that found no run, since they all read the caller's body.
    done.wait(lock, [this] { return busy == 0; });
    body = nullptr;
    if (failure) std::rethrow_exception(failure);
}

void WorkerPool::Work() {
    for (;;) {
        std::size_t from = next.fetch_add(step);
        // With count 10 and step 4 the runs are 0-3, 4-7 and 8-9; the next claim gets 12 and
        // leaves.
        if (from >= count) return;
        std::size_t to = std::min(count, from + step);
        try {
            for (std::size_t i = from; i < to; ++i) (*body)(i);
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            next = count;  // the others stop at their next run
            return;
        }
    }
}

void WorkerPool::Help() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
        }
        Work();
        std::lock_guard lock(mutex);
        if (--busy == 0) done.notify_one();
    }
}

}  // namespace bivio
