#pragma once
// Builds the shop window into the world map's window layer: one group panel per group of the
// shop catalogue (in catalogue order), each with up to kCardsPerGroup cards, the details
// dialog, the explanation popup and the flash message.
#include "engine/assets/Asset.h"

namespace fern::engine {
class TemplateLibrary;
}

namespace fern {

class RootConfig;
class ShopWindow;
class WorldMapController;

namespace shop_layout {
constexpr int kCardsPerGroup = 5;
}

class SpecialOfferWindow;
class StarterPackWindow;

/// The starter and legendary packs' offer window ("Starter Pack Window").
StarterPackWindow& BuildStarterPackWindow(WorldMapController& map);
/// The special offers' window ("Special Offer Window"); `templates` show the bundles' visuals.
SpecialOfferWindow& BuildSpecialOfferWindow(WorldMapController& map, engine::TemplateLibrary* templates);

ShopWindow& BuildShopWindow(WorldMapController& map, const engine::Ref<RootConfig>& root, engine::TemplateLibrary* templates);

} // namespace fern
