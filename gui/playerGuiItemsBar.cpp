// Items bar placement, primary-hand swap and drawing.
#include "gui/playerGuiItemsBar.h"

#include "living/inventory.h"
#include "sprite/sprites.h"
#include "window/view.h"

#include <utility>

namespace {
// Slot 0 is the primary hand, slots 1 to 10 the places the selection picks, slot 11 the edible
// slot.
constexpr int primarySlot = 0;
constexpr int lastPlace = 10;
constexpr int edibleSlot = 11;
} // namespace

PlayerGuiItemsBar::PlayerGuiItemsBar(Inventory* bar, const amb::View& view) : InventoryUi(bar, 0, 20) { placeOn(view); }

void PlayerGuiItemsBar::placeOn(const amb::View& view)
{
    // Example: on an 800-pixel view, 400 - 168 + 3 = 235.
    setPosition(static_cast<int>(view.width() * 0.5f - 168.f + 3.f), 20);
}

void PlayerGuiItemsBar::swapSelectedWithPrimary()
{
    // Selection 0 maps to slot 1; a selection past slot 10 or past the bar's size does nothing.
    const int place = selected + 1;
    if (place < 1 || place > lastPlace || place >= static_cast<int>(inventory()->size()))
        return;
    std::swap(inventory()->slot(primarySlot), inventory()->slot(place));
}

void PlayerGuiItemsBar::draw(const amb::View& view) const
{
    // b undoes the 3-pixel offset that placeOn added.
    const int b = static_cast<int>(view.x() + static_cast<float>(x()) - 3.0f);
    const int y0 = static_cast<int>(view.y() + static_cast<float>(y()));
    amb::metatextureUse("userInterface");
    amb::drawSprite("selectbar", 0, b - 3, y0 - 4);

    amb::metatextureUse("icons");
    const Inventory& bar = *inventory();
    const int n = static_cast<int>(bar.size());
    if (n > primarySlot)
        bar.slot(primarySlot).draw(static_cast<float>(b + 2), static_cast<float>(y0 + 2));
    for (int i = 1; i <= lastPlace && i < n; ++i)
        bar.slot(i).draw(static_cast<float>(b + 33 + 28 * (i - 1)), static_cast<float>(y0 + 2));
    if (n > edibleSlot)
        bar.slot(edibleSlot).draw(static_cast<float>(b + 316), static_cast<float>(y0 + 2));

    amb::metatextureUse("userInterface");
    // The mark uses the same 28-pixel step, so selection 0 sits over slot 1.
    amb::drawSprite("selectcursor", 0, b + 30 + 28 * selected, y0);
}
