/*
 * Builds and drives the picker screen around one map loader. Rows come either from the loader's
 * own name arrays through `showList`, or from a server folder through `listRemoteDirectory` and
 * `showDirectory`; both ways empty the list and then fill it with `addRow`. Pressing a file row
 * only writes its path into the map field; the Load control then passes that text to `selectMap`,
 * which remembers it and starts the load. A row's button id is its position in `rows`, and every
 * method that changes the list has to keep it so.
 */
#include "game/devtools/ZMapPickerView.h"

#include "game/devtools/FilledBox.h"
#include "game/devtools/MapPickerElement.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/shell/ZFileMapLoader.h"
#include "game/shell/ZMapLoader.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/text/EditableText.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

const char kLastLoadedMapKey[] = "LAST_LOADED_MAP";
// a row is a fifteenth of the screen's height; the top bar and the controls take two rows each
constexpr float kPickerRowsPerScreen = 15.0f;
constexpr float kPickerTitleInset = 10.0f;
constexpr float kPickerControlGap = 6.0f;
constexpr int32_t kPickerControlsPerLine = 4;
constexpr int8_t kPickerTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr int8_t kPickerLeftMiddle = BaseElement::LEFT | BaseElement::VCENTER;

const RGBAColor kPickerPageColour{0.08f, 0.08f, 0.1f, 1.0f};
const RGBAColor kPickerBarColour{0.2f, 0.25f, 0.35f, 1.0f};
const RGBAColor kPickerFieldColour{0.95f, 0.95f, 0.95f, 1.0f};
const RGBAColor kPickerControlColour{0.15f, 0.45f, 0.75f, 1.0f};
const RGBAColor kPickerPressedColour{1.0f, 1.0f, 0.0f, 1.0f};
const RGBAColor kPickerBundleRowColour{0.3f, 0.3f, 0.3f, 1.0f};
const RGBAColor kPickerFileRowColour{0.9f, 1.0f, 0.9f, 1.0f};
const RGBAColor kPickerFolderRowColour{0.1f, 1.0f, 0.1f, 1.0f};
const RGBAColor kPickerDarkText{0.1f, 0.1f, 0.1f, 1.0f};
const RGBAColor kPickerLightText{1.0f, 1.0f, 1.0f, 1.0f};

struct PickerControl {
    int32_t id = 0;
    const char* caption = nullptr;
};
const PickerControl kPickerControls[] = {
    {ZMapPickerView::LOAD, "Load"},       {ZMapPickerView::SPECIAL_GROUP, "Group 100"},
    {ZMapPickerView::LAST_MAP, "Last"},   {ZMapPickerView::SOURCE, "Source"},
    {ZMapPickerView::REFRESH, "Refresh"}, {ZMapPickerView::UP, "Up"},
    {ZMapPickerView::SORT, "Sort"},
};

// The full width counts only once it is above zero; until then the design width stands in, so the
// layout never starts from a zero size.
float pickerScreenWidth()
{
    return ScreenSizeMgr::fullWidth > 0.0f ? ScreenSizeMgr::fullWidth : ScreenSizeMgr::designWidth;
}

float pickerScreenHeight()
{
    return ScreenSizeMgr::fullHeight > 0.0f ? ScreenSizeMgr::fullHeight : ScreenSizeMgr::designHeight;
}

// With a screen 600 high a row is 40: the top bar takes 80, the controls take 80, and 440, or
// eleven rows, remain for the list.
float pickerRowHeight()
{
    return pickerScreenHeight() / kPickerRowsPerScreen;
}

Text* pickerCaption(int64_t font, const std::string& caption, RGBAColor colour, float width, float height)
{
    Text* text = Text::createWithFontAndString(font, ZString::createWithStdString(caption));
    text->color = colour;
    text->shrinkToSize(width, height);
    return text;
}

// Green alone decides. File and folder rows have a green of 1.0 and get dark text; the bundle
// rows' 0.3 gets light text.
bool isLightRow(RGBAColor up)
{
    return up.g > 0.5f;
}

// Used for server listings only. `showList` passes the bundle colour itself, although its entries
// are of type "file" too.
RGBAColor rowColourOf(const MapListingEntry& entry)
{
    if (entry.type == "file")
        return kPickerFileRowColour;
    return entry.isFolder() ? kPickerFolderRowColour : kPickerBundleRowColour;
}

/// A row of the screen's width: its title sits inside the up look, which keeps its colour to itself.
MapPickerElement* makePickerRow(const MapListingEntry& entry, int32_t id, RGBAColor up, int64_t font)
{
    const float width = pickerScreenWidth();
    const float height = pickerRowHeight();
    RectangleElement* upLook = createFilledBox(up, width, height);
    upLook->passColorToChildren = false;
    const std::string title = entry.isFolder() ? entry.entryName + "/" : entry.entryName;
    Text* text = pickerCaption(font, title, isLightRow(up) ? kPickerDarkText : kPickerLightText,
                               width - 2.0f * kPickerTitleInset, height);
    text->setAnchors(kPickerLeftMiddle, kPickerLeftMiddle);
    text->x = kPickerTitleInset;
    upLook->addChild(text);
    // The pressed look is a bare box without a title, so the name is not part of it.
    MapPickerElement* row = MapPickerElement::create(upLook, createFilledBox(kPickerPressedColour, width, height), id);
    row->setAnchors(kPickerTopLeft, kPickerTopLeft);
    // The row carries its listing entry, because presses, sorting and the search by name all read
    // it from the row.
    row->entry = entry;
    return row;
}

// Null both for no loader and for a loader whose location is another kind. The callers use this
// answer to choose between browsing folders and plain names.
ZNetMapLoader* serverSourceOf(ZMapLoader* loader)
{
    return loader ? dynamic_cast<ZNetMapLoader*>(loader->getLocation()) : nullptr;
}

} // namespace

ZMapPickerView* ZMapPickerView::init(View* parent, ZMapLoader* newLoader, int64_t newFont)
{
    initWithParent(parent);
    refreshPending = false;
    sortByTime = false;
    // Retained before the old loader is released, so passing the loader already held does not
    // destroy it in between.
    if (newLoader)
        newLoader->retain();
    zReleaseAndSet(loader, newLoader);
    font = newFont;
    // Key 0 gets the leaving handler only when nobody has set one yet; an existing handler is
    // kept.
    if (keyHandlers.find(0) == keyHandlers.end()) {
        setKeyHandler(0, [this] {
            leave();
            return true;
        });
    }
    directory = "/";
    buildScreen();
    return this;
}

void ZMapPickerView::dealloc()
{
    rows.clear();
    zReleaseAndSet(loader, static_cast<ZMapLoader*>(nullptr));
    View::dealloc();
}

// Creates `mapField`, `locationLabel`, `listBox` and `scroller`, which the other methods use
// without a null check. Nothing that shows text or rows may therefore run before `init`.
void ZMapPickerView::buildScreen()
{
    const float width = pickerScreenWidth();
    const float height = pickerScreenHeight();
    const float row = pickerRowHeight();
    RectangleElement* page = createFilledBox(kPickerPageColour, width, height);
    page->setAnchors(CENTER, CENTER);
    addChild(page);

    RectangleElement* topBar = createFilledBox(kPickerBarColour, width, 2.0f * row);
    topBar->setAnchors(TOP | HCENTER, TOP | HCENTER);
    page->addChild(topBar);
    // One gap shorter than a row and set down by half a gap, the box is centred in the bar's upper
    // row: with a row of 40 it is 34 high and starts at 3.
    RectangleElement* fieldBox = createFilledBox(kPickerFieldColour, width - 2.0f * kPickerTitleInset, row - kPickerControlGap);
    fieldBox->setAnchors(TOP | HCENTER, TOP | HCENTER);
    fieldBox->y = kPickerControlGap / 2.0f;
    fieldBox->passColorToChildren = false;
    // The placeholder is ordinary text in the field, and Load recognises it by comparing that
    // text.
    mapField = EditableText::createWithFontAndString(font, ZString::createWithUtf8(kPlaceholder));
    mapField->setAlign(LEFT);
    mapField->color = kPickerDarkText;
    mapField->setAnchors(kPickerLeftMiddle, kPickerLeftMiddle);
    mapField->x = kPickerTitleInset;
    fieldBox->addChild(mapField);
    // a touch anywhere on the box starts typing, however short the text is
    fieldBox->setFlag(FLAG_TOUCH_HANDLERS, true);
    fieldBox->addTouchHandler(TOUCH_DOWN, [this](const NX::Touch&) {
        mapField->setFocused(true);
        return true;
    });
    topBar->addChild(fieldBox);
    locationLabel = pickerCaption(font, loader && !loader->isLocal() ? "net" : "local", kPickerLightText, width - 2.0f * kPickerTitleInset, row);
    locationLabel->setAnchors(kPickerLeftMiddle, kPickerLeftMiddle);
    // The anchors put the label on the bar's middle line, which is one row down. Half a row more
    // brings it to the centre of the lower row, beneath the field.
    locationLabel->setPosition(kPickerTitleInset, row / 2.0f);
    topBar->addChild(locationLabel);

    listBox = VBox::alloc();
    listBox->initWithAlign(LEFT, 0.0f, width);
    scroller = ScrollableContainer::alloc();
    // Two rows for the bar above and two for the controls below are taken off the height; the
    // offset of two rows then places the list between them.
    scroller->initWithViewSize(listBox, width, height - 4.0f * row);
    scroller->autorelease();
    scroller->setAnchors(TOP | HCENTER, TOP | HCENTER);
    scroller->y = 2.0f * row;
    page->addChild(scroller);
    addControls(page, width, row);
}

// Lays the controls out from the bottom left in lines of four. Two lines are reserved for them, so
// more than eight controls would run off the page.
void ZMapPickerView::addControls(BaseElement* page, float width, float height)
{
    const float slot = width / kPickerControlsPerLine;
    int32_t index = 0;
    for (const PickerControl& control : kPickerControls) {
        const float buttonWidth = slot - kPickerControlGap;
        Button* button = Button::createWithElements(createFilledBox(kPickerControlColour, buttonWidth, height - kPickerControlGap),
                                                    createFilledBox(kPickerPressedColour, buttonWidth, height - kPickerControlGap),
                                                    control.id);
        Text* caption = pickerCaption(font, control.caption, kPickerLightText, buttonWidth, height);
        button->addChild(caption);
        caption->setAnchors(CENTER, CENTER);
        button->delegate = this;
        const int32_t line = index / kPickerControlsPerLine;
        button->setAnchors(kPickerTopLeft, BOTTOM | LEFT);
        button->setPosition(static_cast<float>(index % kPickerControlsPerLine) * slot + kPickerControlGap / 2.0f,
                            (static_cast<float>(line) - 2.0f) * height + kPickerControlGap / 2.0f);
        page->addChild(button);
        ++index;
    }
}

void ZMapPickerView::update(float delta)
{
    View::update(delta);
    if (!refreshPending)
        return;
    // Cleared before listing, so one press on a folder leads to one request and not to one in each
    // frame.
    refreshPending = false;
    listRemoteDirectory();
}

// The controls' ids start at 2048 and are handled by name; any other id is taken for a row
// position.
void ZMapPickerView::onButtonPressed(int32_t id)
{
    switch (id) {
    case LOAD:
        // This compares the text and not the pointers, since the left side is a `std::string`.
        if (getMapField() == kPlaceholder)
            return;
        selectMap(ZString::createWithStdString(getMapField()));
        leave();
        return;
    case SPECIAL_GROUP:
        if (loader)
            showList(loader->getMapsOfGroup(100));
        return;
    case LAST_MAP:
        showLastMap();
        return;
    case SOURCE:
        switchSource();
        return;
    case REFRESH:
        refresh();
        return;
    case UP:
        goUp();
        return;
    case SORT:
        // Only the rows already listed are reordered; nothing is fetched again.
        sortByTime = !sortByTime;
        resortRows();
        return;
    default:
        // `getRow` answers null for an id that is no row position, and such a press is ignored.
        if (MapPickerElement* row = getRow(id))
            onRowPressed(row);
        return;
    }
}

// Only a folder row of the server source opens. Every other row puts its path into the map field
// and waits for Load.
void ZMapPickerView::onRowPressed(MapPickerElement* row)
{
    if (!serverSourceOf(loader) || !row->entry.isFolder()) {
        setMapField(ZString::createWithStdString(pathOf(row)));
        return;
    }
    // From "/" a press on "packs" makes "/packs/", which keeps the closing slash that `pathOf` and
    // `goUp` count on. The listing waits for `update`, because it removes all rows, including the
    // one whose press is being handled.
    directory += row->entry.entryName + "/";
    refreshPending = true;
}

// In the directory "/packs/" the entry "a.xml" gives "/packs/a.xml" with the server source, and
// plain "a.xml" with any other.
std::string ZMapPickerView::pathOf(const MapPickerElement* row) const
{
    return serverSourceOf(loader) ? directory + row->entry.entryName : row->entry.entryName;
}

void ZMapPickerView::goUp()
{
    if (!serverSourceOf(loader) || directory == "/")
        return;
    // the "/" before the last component ends the parent
    directory.erase(directory.find_last_of('/', directory.size() - 2) + 1);
    listRemoteDirectory();
}

// Changes the label and the location only. The rows on screen stay as they are until something is
// listed again.
void ZMapPickerView::switchSource()
{
    if (!loader)
        return;
    if (loader->isLocal()) {
        setLocationLabel("net");
        loader->setLocation(ZNetMapLoader::create());
    } else {
        setLocationLabel("local");
        loader->setLocation(ZFileMapLoader::create());
    }
}

void ZMapPickerView::refresh()
{
    if (serverSourceOf(loader))
        listRemoteDirectory();
    else if (loader)
        showList(loader->getAllMaps());
}

// Fills the field in two steps: first with the loader's current map, then with the remembered map,
// but only if the list has a row for it. In that case the list is scrolled to the row as well.
void ZMapPickerView::showLastMap()
{
    if (!loader)
        return;
    setMapField(loader->getCurrentMapName());
    ZString* stored = Preferences::instance
        ? Preferences::instance->getStringForKey(ZString::createWithUtf8(kLastLoadedMapKey), nullptr)
        : nullptr;
    MapPickerElement* row = stored ? findRowOf(stored->getUtf8String()) : nullptr;
    if (!row)
        return;
    const float furthest = std::max(0.0f, scroller->getMaxScroll().y);
    // Limited to the furthest scroll position: a row at 900 in a list that scrolls to 700 at most
    // gives 700, and a list shorter than its view stays at 0.
    scroller->setScrollPosition(0.0f, std::min(row->y, furthest));
    setMapField(stored);
}

// Folders in the path do not count: "/packs/a.xml" finds a row named "a.xml" in whichever
// directory is listed.
MapPickerElement* ZMapPickerView::findRowOf(const std::string& path) const
{
    const std::string name = fileNameOf(path);
    for (const utility::shared<MapPickerElement>& row : rows) {
        if (row->entry.entryName == name)
            return row.get();
    }
    return nullptr;
}

void ZMapPickerView::leave()
{
    mapField->setFocused(false);
    deactivate();
}

void ZMapPickerView::loadNextMap()
{
    if (!loader)
        return;
    // Until a map has been chosen through `selectMap`, the loader's own order applies and the list
    // is not consulted.
    if (!loader->isPicked()) {
        loader->loadNextMap();
        return;
    }
    ZString* current = loader->getCurrentMapName();
    if (!current)
        return;
    setMapField(current);
    const MapPickerElement* currentRow = findRowOf(getMapField());
    // When the current map has no row, `currentRow` is null and equals no row here, so the search
    // ends at the end and nothing is loaded.
    auto at = std::find_if(rows.begin(), rows.end(), [currentRow](const utility::shared<MapPickerElement>& row) {
        return row.get() == currentRow;
    });
    if (at == rows.end())
        return;
    // Starting one past the current row is valid because that row was found. Folders are skipped,
    // and there is no wrap: after the last file the field keeps the current map and nothing loads.
    at = std::find_if(at + 1, rows.end(), [](const utility::shared<MapPickerElement>& row) {
        return !row->entry.isFolder();
    });
    if (at == rows.end())
        return;
    setMapField(ZString::createWithStdString(pathOf(at->get())));
    selectMap(ZString::createWithStdString(getMapField()));
}

void ZMapPickerView::reloadCurrentMap()
{
    if (loader)
        loader->reloadMap();
}

void ZMapPickerView::selectMap(ZString* name)
{
    if (!loader || !name)
        return;
    // Set before the load, so that `loadNextMap` follows this screen's list from now on.
    loader->setPicked();
    // written out before the load: a map that brings the program down is still the one remembered
    if (Preferences::instance)
        Preferences::instance->setStringForKey(name, ZString::createWithUtf8(kLastLoadedMapKey), true);
    loader->loadMapNamed(name);
}

void ZMapPickerView::showList(ZArray<ZString>* names)
{
    setLocationLabel(loader && loader->isLocal() ? "local" : "net");
    clearRows();
    for (int32_t i = 0; names && i < names->count(); ++i) {
        ZString* name = names->objectAtIndex(i);
        if (!name)
            continue;
        // A null name has been skipped above, so the id comes from the row count and not from `i`:
        // the names a, null, b get the ids 0 and 1.
        const MapListingEntry entry{name->getUtf8String(), std::string(), "file", 0};
        addRow(makePickerRow(entry, getRowCount(), kPickerBundleRowColour, font));
    }
    // Server browsing starts from the top again after a plain list.
    directory = "/";
}

// With no server source or a failed read the bytes are null; the list is then emptied, while the
// label still names the directory asked for.
void ZMapPickerView::listRemoteDirectory()
{
    ZNetMapLoader* server = serverSourceOf(loader);
    ZData* bytes = server ? server->loadDirectoryList(ZString::createWithStdString(directory)) : nullptr;
    setLocationLabel("remote: " + directory);
    showDirectory(bytes);
}

void ZMapPickerView::showDirectory(ZData* bytes)
{
    clearRows();
    for (const MapListingEntry& entry : parseMapListing(bytes))
        addRow(makePickerRow(entry, getRowCount(), rowColourOf(entry), font));
}

void ZMapPickerView::resortRows()
{
    // The copy holds a reference to each row. Without it `clearRows` could drop the last one
    // before the rows are added again.
    std::vector<utility::shared<MapPickerElement>> sorted = rows;
    // Stable, so entries that the rule treats as equal keep their present order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const utility::shared<MapPickerElement>& a, const utility::shared<MapPickerElement>& b) {
                         return mapListingComesFirst(a->entry, b->entry, sortByTime);
                     });
    clearRows();
    for (const utility::shared<MapPickerElement>& row : sorted) {
        // The id must follow the new position: rows z (0) and a (1) sorted by name become a (0)
        // and z (1). With the old ids a press would reach the wrong row.
        row->buttonId = getRowCount();
        addRow(row.get());
    }
}

// Rows, children and height are reset together, since all three must describe the same list.
void ZMapPickerView::clearRows()
{
    rows.clear();
    listBox->removeAllChildren();
    listBox->height = 0.0f;
}

// The caller must have given the row an id equal to the row count before this call, as `getRow`
// looks it up by position.
void ZMapPickerView::addRow(MapPickerElement* row)
{
    row->delegate = this;
    listBox->addChild(row);
    rows.emplace_back(row);
}

MapPickerElement* ZMapPickerView::getRow(int32_t index) const
{
    return index >= 0 && index < getRowCount() ? rows[static_cast<size_t>(index)].get() : nullptr;
}

std::string ZMapPickerView::getMapField() const
{
    ZString* text = mapField->getString();
    return text ? text->getUtf8String() : std::string();
}

void ZMapPickerView::setMapField(ZString* name)
{
    mapField->setString(name ? name : ZString::createWithUtf8(""));
}

std::string ZMapPickerView::getLocationLabel() const
{
    ZString* text = locationLabel->getString();
    return text ? text->getUtf8String() : std::string();
}

void ZMapPickerView::setLocationLabel(const std::string& text)
{
    locationLabel->setString(ZString::createWithStdString(text));
}

BaseElement* ZMapPickerView::getListBox() const
{
    return listBox;
}

// "/packs/a.xml" gives "a.xml", a name without a separator comes back whole, and a path ending in
// one gives an empty text.
std::string ZMapPickerView::fileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
