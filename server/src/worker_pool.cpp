/*
 * Worker threads wait on one condition variable and take tasks from the front of a queue guarded
 * by one mutex, running each outside the lock. Stopping wins over queued work.
 */
#include "worker_pool.h"

#include <pthread.h>

namespace ledgora {

WorkerPool::WorkerPool(std::string name, std::size_t threads, std::size_t queueLimit)
    : name_(std::move(name))
    , queueLimit_(queueLimit) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { serve(); });
        // Linux allows thread names of 15 bytes plus the terminating zero and rejects longer ones.
        pthread_setname_np(threads_.back().native_handle(), name_.substr(0, 15).c_str());
    }
}

WorkerPool::~WorkerPool() {
    stop();
}

bool WorkerPool::trySubmit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_ || tasks_.size() >= queueLimit_)
            return false;
        tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
    return true;
}

std::size_t WorkerPool::queued() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void WorkerPool::stop() {
    // The dropped tasks are destroyed after the lock is released, so their destructors may use the
    // pool. A worker must not call stop(), as it would join itself.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        dropped.swap(tasks_);
    }
    ready_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable())
            thread.join();
    }
}

void WorkerPool::serve() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopped_ || !tasks_.empty(); });
            if (stopped_)
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // An exception leaving a task would end the process.
        task();
    }
}

} // namespace ledgora
