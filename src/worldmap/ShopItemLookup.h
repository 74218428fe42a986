#pragma once
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"

namespace fern {

/// The first item of class T in the shop's groups, in catalogue order; none without a shop.
template <class T>
engine::Ref<T> FindShopItem(const ShopConfig* shop) {
    if (!shop) return nullptr;
    for (const auto& group : shop->groups) {
        if (!group) continue;
        for (const auto& item : group->items)
            if (auto typed = std::dynamic_pointer_cast<T>(item)) return typed;
    }
    return nullptr;
}

} // namespace fern
