#pragma once

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BRIVANO_CLANG_ASAN 1
#endif
#endif
#ifndef BRIVANO_CLANG_ASAN
#define BRIVANO_CLANG_ASAN 0
#endif

namespace brivano::befehlszeile {

// Pieces of work, filled by the calling thread, computed on worker threads and handed back to
// the calling thread in the order they were filled. At most `imUmlauf` pieces exist at once and
// each is reused once handed back, so memory stays flat however long the input. Without worker
// threads every piece is computed and handed back at once on the calling thread; so is the first
// piece, and the workers start with the second, so that a short input costs no threads.
//
//   Stueck& s = arbeit.naechstes(); ...fill s...; arbeit.abgeben();   // again and again
//   arbeit.abschliessen();                                            // hands back the rest
//
// `rechnen(stueck, arbeiter)` runs on worker number `arbeiter` (0 without worker threads) and
// must touch nothing but the piece and what belongs to that worker; `abliefern(stueck)` runs on
// the calling thread. The calling thread computes too, as number `arbeiter` (the count of
// workers asked for): a piece no worker has taken yet while it would wait for the oldest, and a
// piece whose worker ran out of memory, once more, so that memory another thread held a moment
// ago does not stop the batch. A failure in `rechnen` is raised on the calling thread when its
// piece's turn to be handed back comes.
//
// Threads are a help, not a need: the workers get small stacks and share one malloc arena, so
// that a limit on address space (ulimit -v) counts what they use, not what they reserve; where
// the system gives fewer threads or pieces than asked, the work goes to those it gave.
template <class Stueck> class Stueckarbeit {
public:
    using Rechnen = std::function<void(Stueck&, std::size_t arbeiter)>;
    using Abliefern = std::function<void(Stueck&)>;

    Stueckarbeit(std::size_t arbeiter, std::size_t imUmlauf, Rechnen rechnen, Abliefern abliefern)
        : arbeiterGewuenscht_(arbeiter), imUmlauf_(std::max<std::size_t>(imUmlauf, 1)),
          rechnen_(std::move(rechnen)), abliefern_(std::move(abliefern)) {}

    Stueckarbeit(const Stueckarbeit&) = delete;
    Stueckarbeit& operator=(const Stueckarbeit&) = delete;

    // Stops the workers; pieces not yet handed back are dropped.
    ~Stueckarbeit() {
        {
            std::lock_guard lock(mutex_);
            ende_ = true;
            offen_.clear();
        }
        arbeitDa_.notify_all();
        arbeiter_.clear(); // joins
    }

    // An empty piece to fill. When all pieces are in use, the oldest is handed back first.
    Stueck& naechstes() {
        if (frei_.empty() && plaetze_.size() < imUmlauf_) {
            try {
                plaetze_.push_back(std::make_unique<Platz>());
                frei_.push_back(plaetze_.back().get());
            } catch (const std::bad_alloc&) {
                if (plaetze_.empty()) {
                    throw;
                }
                imUmlauf_ = plaetze_.size(); // go on with the pieces there are
            }
        }
        while (frei_.empty()) {
            aeltestesAbliefern(true);
        }
        gefuellt_ = frei_.back();
        frei_.pop_back();
        return gefuellt_->stueck;
    }

    // The piece from naechstes() is filled: it goes to the workers.
    void abgeben() {
        Platz* platz = gefuellt_;
        gefuellt_ = nullptr;
        if (gegeben_++ == 1) {
            starten(); // work of a single piece never waits for threads to start
        }
        if (arbeiter_.empty()) {
            rechnen_(platz->stueck, 0);
            abliefern_(platz->stueck);
            frei_.push_back(platz);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            platz->fertig = false;
            platz->fehler = nullptr;
            offen_.push_back(platz);
        }
        reihe_.push_back(platz);
        arbeitDa_.notify_one();
        // What is done goes on soon, but one piece per piece filled: handing back all that are
        // done at once would keep this thread from filling the next while the workers run dry.
        aeltestesAbliefern(false);
    }

    // Hands back every piece given, in order, once it is computed.
    void abschliessen() {
        while (!reihe_.empty()) {
            aeltestesAbliefern(true);
        }
    }

private:
    // Where the system gives fewer threads (a limit on memory or on processes), the work goes to
    // those it gave, or stays on the calling thread.
    void starten() {
        if (arbeiterGewuenscht_ == 0) {
            return;
        }
#if defined(__GLIBC__)
        // Every further arena reserves 64 MiB of address space, one per thread up to eight per
        // core, while the workers allocate next to nothing per line: one arena costs no time.
        ::mallopt(M_ARENA_MAX, 1);
#endif
        const KleineStapel klein;
        // Under a limit on address space, the stacks take at most a quarter of it, so that the
        // pieces and the rest find room: more workers than that would not run for want of it.
        std::size_t anzahl = arbeiterGewuenscht_;
        rlimit grenze{};
        if (::getrlimit(RLIMIT_AS, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY) {
            anzahl = std::min<std::size_t>(
                anzahl, std::max<std::size_t>(grenze.rlim_cur / 4 / KleineStapel::groesse, 1));
        }
        try {
            arbeiter_.reserve(anzahl);
        } catch (const std::bad_alloc&) {
        }
        for (std::size_t nummer = 0; nummer < anzahl; ++nummer) {
            try {
                arbeiter_.emplace_back([this, nummer] { arbeiten(nummer); });
            } catch (const std::system_error&) {
                break;
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        imUmlauf_ = std::min(imUmlauf_, 2 * arbeiter_.size() + 2);
    }

    // While it lives, new threads get a stack of 1 MiB instead of the system's 8 MiB: the
    // workers' calls go a few frames deep. The sanitizers' frames need the full size.
    class KleineStapel {
    public:
        static constexpr std::size_t groesse = std::size_t{1} << 20;
        KleineStapel() {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && !BRIVANO_CLANG_ASAN
            pthread_attr_t attr;
            if (::pthread_getattr_default_np(&alt_) != 0) {
                return;
            }
            gesetzt_ = ::pthread_getattr_default_np(&attr) == 0 &&
                       ::pthread_attr_setstacksize(&attr, groesse) == 0 &&
                       ::pthread_setattr_default_np(&attr) == 0;
            ::pthread_attr_destroy(&attr);
            if (!gesetzt_) {
                ::pthread_attr_destroy(&alt_);
            }
#endif
        }
        ~KleineStapel() {
            if (gesetzt_) {
                ::pthread_setattr_default_np(&alt_);
                ::pthread_attr_destroy(&alt_);
            }
        }
        KleineStapel(const KleineStapel&) = delete;
        KleineStapel& operator=(const KleineStapel&) = delete;

    private:
        pthread_attr_t alt_{};
        bool gesetzt_ = false;
    };

    struct alignas(64) Platz { // pieces that workers fill side by side share no cache line
        Stueck stueck;
        bool fertig = false;
        std::exception_ptr fehler;
    };

    // Hands back the oldest piece if it is computed; with `warten`, once it is.
    void aeltestesAbliefern(bool warten) {
        if (reihe_.empty()) {
            return;
        }
        Platz* platz = reihe_.front();
        while (true) {
            {
                std::unique_lock lock(mutex_);
                if (platz->fertig) {
                    break;
                }
                if (!warten) {
                    return;
                }
                if (offen_.empty()) {
                    fertigDa_.wait(lock, [platz] { return platz->fertig; });
                    break;
                }
            }
            // Instead of waiting, this thread computes a piece no worker has taken yet: with
            // one worker, two threads then compute, not one.
            selbstRechnen();
        }
        reihe_.pop_front();
        frei_.push_back(platz);
        if (platz->fehler) {
            try {
                std::rethrow_exception(platz->fehler);
            } catch (const std::bad_alloc&) {
                rechnen_(platz->stueck, arbeiterGewuenscht_);
            }
        }
        abliefern_(platz->stueck);
    }

    // The oldest piece that waits for a worker, computed on the calling thread; false when no
    // piece waits.
    bool selbstRechnen() {
        Platz* platz = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (offen_.empty()) {
                return false;
            }
            platz = offen_.front();
            offen_.pop_front();
        }
        fertigMelden(platz, arbeiterGewuenscht_);
        return true;
    }

    // Computes the piece on worker `nummer` and marks it done, with its failure if any.
    void fertigMelden(Platz* platz, std::size_t nummer) {
        std::exception_ptr fehler;
        try {
            rechnen_(platz->stueck, nummer);
        } catch (...) {
            fehler = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            platz->fertig = true;
            platz->fehler = fehler;
        }
        fertigDa_.notify_all();
    }

    void arbeiten(std::size_t nummer) {
        while (true) {
            Platz* platz = nullptr;
            {
                std::unique_lock lock(mutex_);
                arbeitDa_.wait(lock, [this] { return ende_ || !offen_.empty(); });
                if (ende_) {
                    return;
                }
                platz = offen_.front();
                offen_.pop_front();
            }
            fertigMelden(platz, nummer);
        }
    }

    const std::size_t arbeiterGewuenscht_;
    std::size_t imUmlauf_;    // lowered to what the workers the system gave can use
    std::size_t gegeben_ = 0; // pieces given so far
    Rechnen rechnen_;
    Abliefern abliefern_;
    std::vector<std::unique_ptr<Platz>> plaetze_;
    std::vector<Platz*> frei_;  // the calling thread's alone
    std::deque<Platz*> reihe_;  // given to the workers, oldest first; the calling thread's alone
    Platz* gefuellt_ = nullptr; // handed out by naechstes()
    std::mutex mutex_;          // guards offen_, ende_ and every Platz's fertig and fehler
    std::condition_variable arbeitDa_;
    std::condition_variable fertigDa_;
    std::deque<Platz*> offen_; // waiting for a worker
    bool ende_ = false;
    std::vector<std::jthread> arbeiter_; // last: stopped first
};

} // namespace brivano::befehlszeile
