#pragma once

namespace fern {

/// What a shop price is paid in. The numbers are authored in shop items; 2 is not used.
enum class ShopCurrency { Coins = 0, Diamonds = 1, Free = 3 };

} // namespace fern
