#include "engine/core/Object.h"

#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

// Tokens are small and many: they are kept in blocks, the free ones linked through their own
// storage, so making and dropping one is a few instructions and no call to the heap.
union TokenSlot {
    TokenSlot() : next(nullptr) {}
    LifeToken token;
    TokenSlot* next;
};

constexpr std::size_t kTokensPerBlock = 4096;

struct TokenPool {
    std::vector<std::unique_ptr<TokenSlot[]>> blocks;
    TokenSlot* free = nullptr;
};

// Never destroyed: a handle held by a static may be dropped after every other static is gone.
TokenPool& Pool() {
    static TokenPool* const pool = new TokenPool;
    return *pool;
}

}  // namespace

LifeToken* LifeRef::NewToken() {
    TokenPool& pool = Pool();
    if (!pool.free) {
        auto block = std::make_unique<TokenSlot[]>(kTokensPerBlock);
        for (std::size_t i = 0; i + 1 < kTokensPerBlock; ++i)
            block[i].next = &block[i + 1];
        pool.free = &block[0];
        pool.blocks.push_back(std::move(block));
    }
    TokenSlot* slot = pool.free;
    pool.free = slot->next;
    return new (&slot->token) LifeToken{};
}

void LifeRef::FreeToken(LifeToken* token) {
    auto* slot = reinterpret_cast<TokenSlot*>(token);
    slot->next = Pool().free;
    Pool().free = slot;
}

}  // namespace engine
