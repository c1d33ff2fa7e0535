// Craft window: which variants are craftable, crafting onto the cursor item, scrolling and drawing.
#include "gui/craftWindow.h"

#include "assets_api/craftDefinition.h"
#include "assets_api/staticContainer.h"
#include "graphics/font.h"
#include "gui/viewPointer.h"
#include "living/inventory.h"
#include "living/itemSlot.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

// Visits the craftable variants in definition order with their numbers, until visit says stop.
template <class Book, class Available, class Visit>
void walkCraftable(const Book* book, Available available, Visit visit)
{
    // A null book, from a station outside the Craft table, visits nothing and leaves visit
    // uncalled.
    if (book == nullptr)
        return;
    // Only craftable variants take a number, so numbers run 0, 1, 2 with no gaps across all
    // recipes: variants that are craftable, not craftable, craftable get 0, nothing, 1.
    int number = 0;
    for (std::size_t r = 0; r < book->recipes.size(); ++r) {
        const auto& recipe = book->recipes[r];
        for (std::size_t v = 0; v < recipe.variants.size(); ++v) {
            const auto& variant = recipe.variants[v];
            // all_of is true on an empty range, so a variant without ingredients is always listed.
            const bool craftable = std::all_of(variant.ingredients.begin(), variant.ingredients.end(),
                [&](const CraftDefinition::Ingredient& i) { return available(i); });
            if (!craftable)
                continue;
            // A false from visit leaves both loops at once, before the number is incremented.
            if (!visit(number, recipe, variant))
                return;
            ++number;
        }
    }
}

} // namespace

CraftWindow::CraftWindow(Inventory* backpack, Inventory* bar, ItemSlot* cursor, int x, int y, int station)
    : m_backpack(backpack), m_bar(bar), m_cursor(cursor), m_station(station), m_x(x), m_y(y)
{
    // The count and the clamped scroll row are ready before the first update or draw.
    countCraftable();
}

CraftWindow::CraftWindow(
    Inventory* backpack, Inventory* bar, ItemSlot* cursor, int x, int y, int station, int stationX, int stationY)
    : CraftWindow(backpack, bar, cursor, x, y, station)
{
    m_stationX = stationX;
    m_stationY = stationY;
    m_hasPosition = true;
}

const CraftDefinition* CraftWindow::book() const
{
    // Negative station numbers give null without a lookup, before the cast to unsigned could turn
    // them into large ids.
    return m_station < 0 ? nullptr : StaticContainer<CraftDefinition>::find(static_cast<unsigned>(m_station));
}

bool CraftWindow::hasIngredient(const ItemSlot& ingredient) const
{
    // The bar is counted first and the backpack only when the bar falls short; the two counts are
    // added.
    const int n = ingredient.count();
    int have = m_bar->count(ingredient.id(), n);
    if (have < n)
        have += m_backpack->count(ingredient.id(), n);
    return have >= n;
}

std::optional<CraftWindow::Found> CraftWindow::craftableNumber(int n) const
{
    std::optional<Found> found;
    const CraftDefinition* b = book();
    walkCraftable(
        b, [this](const CraftDefinition::Ingredient& i) { return hasIngredient(ItemSlot(i.item, i.count)); },
        [&](int number, const CraftDefinition::Recipe& recipe, const CraftDefinition::Variant& variant) {
            // Returning true keeps the walk going past the numbers before n.
            if (number != n)
                return true;
            // The visited references point into the book's vectors, so subtracting each vector's
            // data pointer gives the recipe and variant indices.
            found = Found{
                static_cast<int>(&recipe - b->recipes.data()), static_cast<int>(&variant - recipe.variants.data())};
            return false;
        });
    return found;
}

int CraftWindow::countCraftable()
{
    int n = 0;
    walkCraftable(
        book(), [this](const CraftDefinition::Ingredient& i) { return hasIngredient(ItemSlot(i.item, i.count)); },
        [&n](int, const CraftDefinition::Recipe&, const CraftDefinition::Variant&) {
            ++n;
            return true;
        });
    m_count = n;
    // A list that shrank under a scrolled window shows its last page, not an empty one.
    m_scrollRow = std::clamp(m_scrollRow, 0, std::max(0, m_count - m_rows));
    return m_count;
}

bool CraftWindow::inReach(const amb::View& view) const
{
    if (!m_hasPosition)
        return true;
    // The station's offset from the view's centre, truncated to whole pixels.
    const int dx = static_cast<int>(static_cast<float>(m_stationX) - (view.x() + view.width() * 0.5f));
    const int dy = static_cast<int>(static_cast<float>(m_stationY) - (view.y() + view.height() * 0.5f));
    // The squares are taken in long long so large offsets cannot overflow int; 6400 is 80 squared,
    // so no square root is needed.
    return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy <= 6400;
}

bool CraftWindow::onProductColumn(int px, int py) const
{
    // Both edges are inclusive: 25 pixels wide and rowHeight × m_rows = 308 pixels tall with 11
    // rows.
    return m_x <= px && px <= m_x + 24 && m_y <= py && py <= m_y + rowHeight * m_rows;
}

bool CraftWindow::onList(int px, int py) const
{
    return m_x <= px && px <= m_x + 255 && m_y <= py && py <= m_y + rowHeight * m_rows;
}

// px is ignored. Example: py - m_y = 60 gives row 2; the inclusive bottom edge, py - m_y = 308,
// gives 11, which craft refuses with its row bound.
int CraftWindow::rowAt(int, int py) const { return (py - m_y) / rowHeight; }

bool CraftWindow::pointerIn(const amb::View& view, int x1, int y1, int x2, int y2) const
{
    // The +5 and +21 undo the picture's offset in draw (drawn at X - 5, Y - 21), so x1 to y2 are
    // measured from the picture's corner.
    const int qx = static_cast<int>(amb::View::mouse_x() - view.x() + 5);
    const int qy = static_cast<int>(amb::View::mouse_y() - view.y() + 21);
    return m_x + x1 <= qx && qx <= m_x + x2 && m_y + y1 <= qy && qy <= m_y + y2;
}

bool CraftWindow::craft(int row)
{
    // The recount comes first, so the row maps onto what is craftable now and the scroll row is
    // already clamped.
    countCraftable();
    if (row < 0 || row >= m_rows)
        return false;
    // The visible row plus the scroll row is the craftable number: row 3 at scroll row 4 is
    // variant number 7.
    const std::optional<Found> found = craftableNumber(m_scrollRow + row);
    if (!found)
        return false;
    const CraftDefinition::Recipe& recipe = book()->recipes[static_cast<std::size_t>(found->recipe)];
    const CraftDefinition::Variant& variant = recipe.variants[static_cast<std::size_t>(found->variant)];
    // A held item that cannot stack with the product stops the craft before anything is spent.
    if (!m_cursor->isEmpty() && !canStack(m_cursor->id(), recipe.product))
        return false;
    // Refused rather than spending ingredients on units the stack could not hold.
    const int held = m_cursor->isEmpty() ? 0 : m_cursor->count();
    if (variant.quantity < 1 || variant.quantity > ItemSlot::stackLimit - held)
        return false;
    for (const CraftDefinition::Ingredient& i : variant.ingredients) {
        if (i.count <= 0)
            continue;
        // The bar pays first; whatever remove reports as left over is taken from the backpack.
        const int left = m_bar->remove(ItemSlot(i.item, i.count));
        if (left > 0)
            m_backpack->remove(ItemSlot(i.item, left));
    }
    // An empty cursor gets a new stack of the product; otherwise the quantity is added to the held
    // stack, which canStack has accepted.
    if (m_cursor->isEmpty())
        *m_cursor = ItemSlot(recipe.product, variant.quantity);
    else
        m_cursor->add(variant.quantity);
    return true;
}

void CraftWindow::scrollTo(int row)
{
    countCraftable();
    // When every row fits there is nothing to scroll, and countCraftable has already set the
    // scroll row to 0.
    if (m_count <= m_rows)
        return;
    // Example: 20 craftable with 11 rows allows top rows 0 to 9.
    m_scrollRow = std::clamp(row, 0, m_count - m_rows);
}

void CraftWindow::scrollInput(const amb::View& view, float)
{
    // The arrow rectangles are in picture coordinates, as pointerIn takes them; both span x 258 to
    // 268.
    const bool up = pointerIn(view, 258, 18, 268, 28), down = pointerIn(view, 258, 318, 268, 328);
    // A left press steps one row and a right press steps a page of m_rows; scrollTo clamps the
    // target.
    if (amb::mousePressed(amb::mb_left)) {
        if (up)
            scrollTo(m_scrollRow - 1);
        else if (down)
            scrollTo(m_scrollRow + 1);
    } else if (amb::mousePressed(amb::mb_right)) {
        if (up)
            scrollTo(m_scrollRow - m_rows);
        else if (down)
            scrollTo(m_scrollRow + m_rows);
    }
    // A positive wheel value moves toward the top of the list.
    if (const int d = amb::mouseWheel(); d != 0)
        scrollTo(m_scrollRow - d);
}

bool CraftWindow::update(const amb::View& view, float frameFactor)
{
    // Out of reach, no input is read, so nothing is crafted or scrolled on the frame that closes
    // the window.
    if (!inReach(view))
        return false;
    const ViewPointer p = viewPointer(view);
    // Crafting runs before scrolling, so a click acts on the list as it was last drawn.
    if ((amb::mousePressed(amb::mb_left) || amb::mouseCheck(amb::mb_right)) && onProductColumn(p.x, p.y))
        craft(rowAt(p.x, p.y));
    if (onList(p.x, p.y))
        scrollInput(view, frameFactor);
    return true;
}

void CraftWindow::draw(const amb::View& view, const amb::Font& font) const
{
    const int X = static_cast<int>(view.x() + static_cast<float>(m_x));
    const int Y = static_cast<int>(view.y() + static_cast<float>(m_y));
    amb::metatextureUse("userInterface");
    // The picture sits 5 pixels left of and 21 above the origin; pointerIn's offsets match this.
    amb::drawSprite("craft", 0, X - 5, Y - 21);
    // The craftable number under the pointer, counted from the scroll row.
    const int hovered = m_scrollRow + (static_cast<int>(amb::View::mouse_y() - view.y()) - m_y) / rowHeight;

    amb::metatextureUse("icons");
    // Products are drawn at half brightness while the backpack is full.
    const float productShade = m_backpack->isFull() ? 0.5f : 1.f;
    std::optional<ItemSlot> hoverProduct;
    int row = 0;
    walkCraftable(
        book(), [this](const CraftDefinition::Ingredient& i) { return hasIngredient(ItemSlot(i.item, i.count)); },
        [&](int number, const CraftDefinition::Recipe& recipe, const CraftDefinition::Variant& variant) {
            // Numbers above the scroll row are skipped; row counts only the lines drawn.
            if (number < m_scrollRow)
                return true;
            const ItemSlot product(recipe.product, variant.quantity);
            if (number == hovered)
                hoverProduct = product;
            const float y = static_cast<float>(Y + rowHeight * row);
            glColor4f(productShade, productShade, productShade, 1.f);
            product.draw(static_cast<float>(X), y);
            // Every ingredient is available here: the walk lists craftable variants only.
            glColor4f(1.f, 1.f, 1.f, 1.f);
            for (std::size_t k = 0; k < variant.ingredients.size(); ++k) {
                const CraftDefinition::Ingredient& i = variant.ingredients[k];
                // Ingredients start 31 pixels right of the product, one rowHeight apart.
                ItemSlot(i.item, i.count).draw(static_cast<float>(X + 31 + rowHeight * static_cast<int>(k)), y);
            }
            // The walk stops once m_rows lines are drawn.
            return ++row < m_rows;
        });

    const ViewPointer p = viewPointer(view);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    // The tooltip needs both a hovered listed product and the pointer over the product column.
    if (hoverProduct && onProductColumn(p.x, p.y)) {
        const auto [title, body] = hoverProduct->description();
        font.draw(amb::View::mouse_x() + 16, amb::View::mouse_y() + 16, title + "\n" + body);
    }
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
