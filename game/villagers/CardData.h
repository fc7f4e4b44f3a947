#pragma once

#include "engine/core/Object.h"

namespace game {

class Villager;

// What a card of the deck carries. A dropped card is acted on only when its payload can act.
class GenericData {
public:
    virtual ~GenericData() = default;
    virtual bool CanAct() const { return true; }
};

// A villager's card: the villager it stands for, fixed at construction.
class CardData : public GenericData {
public:
    explicit CardData(Villager& villager);
    Villager* GetVillager() const { return villager_.get(); }

private:
    engine::Handle<Villager> villager_;
};

}  // namespace game
