#include "scene/CratesSceneBuilder.h"

// Builds the board's grid layout (on the board's "BoardGrid"), the crate spawner with the crate
// button (countdown ring, countdown label, full-board label, tapping hand), the crate templates
// (one normal crate per crate level, the mystery, gift and video crates, each falling in with a
// bounce and wobbling) and the content of the MystryGiftBox item dialog.
#include <string>

#include "game/board/BoardCrates.h"
#include "game/board/Box.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/Rotate.h"
#include "game/progression/BoxManager.h"
#include "game/progression/GiftboxPanel.h"
#include "game/progression/TapHandHint.h"
#include "game/state/BoxType.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/MirrorForRtl.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;

// Measured upwards from a crate's rest height, not from the cell's centre, so the fall stays the
// same length when the rest height changes.
constexpr float kCrateDropDistance = 240.0f;

// --- The board's grid ------------------------------------------------------------------------

void BuildGridLayout(SceneContext& ctx) {
    lm::GameObject* grid = ctx.Get("BoardGrid");
    // A missing grid costs the slot layout alone: Build does not look at the outcome and goes on
    // to the crates and the dialog.
    if (!grid) {
        lm::Log::Error(
            "CratesSceneBuilder: the board has no BoardGrid; the slots are not laid out");
        return;
    }
    const LayoutDefinition& def = ctx.data.layout;
    auto* layout = grid->AddComponent<CustomGridLayout>();
    layout->designerTileSize = def.designerTileSize;
    layout->designerImageSize = def.designerImageSize;
    layout->defaultYOffset = def.defaultYOffset;
    // The layout data holds plain numbers for the corner, and below for axis and constraint. The
    // casts check nothing, so the numbers in the data must follow the order of these enums.
    layout->m_StartCorner = static_cast<Corner>(def.startCorner);
    layout->childAlignment = def.childAlignment;
    layout->padding = def.padding;
    // Emptied first so that the rows are exactly those of the data, in the data's order.
    layout->layoutClass.clear();
    for (const LayoutClassDefinition& c : def.layoutClass) {
        LayoutClass row;
        row.validChildCount = c.validChildCount;
        row.axis = static_cast<Axis>(c.axis);
        row.constraint = static_cast<Constraint>(c.constraint);
        // A row or column count below one is raised to one, so 0 or -2 in the data gives 1 while 3
        // stays 3.
        row.constraintCount = c.constraintCount < 1 ? 1 : c.constraintCount;
        row.cellSize = c.cellSize;
        row.spacing = c.spacing;
        layout->layoutClass.push_back(row);
    }
}

// --- Crate templates -------------------------------------------------------------------------

// The wobble: a quick shake about the centre with a small squash, played every few seconds.
lm::AnimationState WobbleState() {
    // The keys are pairs of time and value. Each track starts and ends neutral (0 degrees, scale
    // 1), and its last key falls on the state's length of 0.7, so the crate does not jump when the
    // wobble starts or stops. If the length changes, move the last keys with it.
    lm::AnimationState s;
    // Uses the constant from Box rather than a literal, so the state's name cannot drift apart
    // from the one Box declares.
    s.name = Box::kWobbleState;
    s.length = 0.7f;
    s.tracks.push_back(
        {lm::AnimationTrack::Property::Rotation,
         {{0, 0}, {0.1f, 9}, {0.22f, -8}, {0.34f, 6}, {0.46f, -4}, {0.58f, 2}, {0.7f, 0}}});
    // The two scale tracks work against each other: at 0.1 the crate is 0.93 high and 1.06 wide,
    // at 0.25 it is 1.05 high and 0.97 wide. Its area stays nearly constant, which reads as squash
    // and stretch rather than a change of size.
    s.tracks.push_back({lm::AnimationTrack::Property::ScaleY,
                        {{0, 1}, {0.1f, 0.93f}, {0.25f, 1.05f}, {0.4f, 1}, {0.7f, 1}}});
    s.tracks.push_back({lm::AnimationTrack::Property::ScaleX,
                        {{0, 1}, {0.1f, 1.06f}, {0.25f, 0.97f}, {0.4f, 1}, {0.7f, 1}}});
    return s;
}

Box* MakeCrateTemplate(SceneContext& ctx, lm::GameObject* parent, const std::string& name,
                       const BoxTemplateDefinition& def, lm::Vec2 cell, float restHeight) {
    lm::GameObject* o = W::Place(ctx, name, parent, {0.5f, 0.5f}, {0, restHeight}, cell);
    std::string sprite = def.picture;
    if (!lm::SpriteCatalog::Has(sprite))
        lm::Log::Warning("CratesSceneBuilder: no picture '" + sprite + "' for " + name);
    // The whole cell takes the tap; the picture stands inside the slot's frame, raised to the
    // crate's height and wobbling, at any cell size.
    W::AddImage(o, "", lm::Color::Clear(), true);
    constexpr float inset = SceneContext::kCrateInset;
    lm::GameObject* picture = ctx.scene.CreateObject("Image_Crate", o);
    picture->rect().SetAnchors({inset, inset}, {1 - inset, 1 - inset});
    picture->rect().sizeDelta = {0, 0};
    W::AddPicture(picture, sprite, false);
    o->AddComponent<lm::CanvasGroup>();
    o->AddComponent<lm::Button>();
    auto* box = o->AddComponent<Box>();
    box->boxType = static_cast<BoxType>(def.boxType);
    box->boxlevel = def.boxlevel;
    // The drop: falls from above its cell and bounces to rest. Its end is set per placement.
    auto* drop = o->AddComponent<lm::Tween>();
    drop->kind = lm::Tween::Kind::Position;
    drop->from = {0, restHeight + kCrateDropDistance};
    drop->to = {0, restHeight};
    drop->duration = 0.6f;
    drop->ease = lm::Tween::Ease::Bounce;
    drop->style = lm::Tween::Style::Once;
    auto* animator = o->AddComponent<lm::Animator>();
    animator->states.push_back(WobbleState());
    return box;
}

// Carries the finished templates from BuildCrateTemplates to the manager. It owns none of them;
// the objects live in the scene under the holder.
struct CrateTemplates {
    // One entry per crate definition, in the order of the settings.
    std::vector<lm::WeakRef<Box>> boxes;
    Box* mystery = nullptr;
    Box* gift = nullptr;
    Box* video = nullptr;
};

// Makes all templates with one common cell size and rest height, so normal and special crates sit
// alike on the board.
CrateTemplates BuildCrateTemplates(SceneContext& ctx) {
    CrateTemplates out;
    const SceneSettings& s = ctx.data.settings;
    // Inactive holder: templates never wake, so their buttons stay unbound until copied.
    lm::GameObject* holder = ctx.scene.CreateObject("CrateTemplates", ctx.mainCanvas);
    holder->rect().SetAnchor({0.5f, 0.5f});
    // Switched off before the first template is created beneath it, so that none is ever active,
    // even during the build.
    holder->SetActive(false);

    const LayoutDefinition& layout = ctx.data.layout;
    // The first layout row sets the size of the templates; without any rows a 200 by 200 cell is
    // used.
    lm::Vec2 cell =
        layout.layoutClass.empty() ? lm::Vec2{200, 200} : layout.layoutClass.front().cellSize;
    // Scales the designer's vertical offset to the real cell: an offset of 20 on a tile 100 high
    // gives 40 in a cell 200 high. A tile height of zero would divide by zero, so it gives a rest
    // height of 0.
    const float rest = layout.designerTileSize.y != 0
                           ? cell.y * layout.defaultYOffset / layout.designerTileSize.y
                           : 0;
    for (size_t i = 0; i < s.boxes.size(); ++i) {
        // The object's name uses the position in the list, while Box::boxlevel comes from the
        // definition. The two agree only if the settings list the crates by level, starting at 0.
        Box* b = MakeCrateTemplate(ctx, holder, "Crate_Level_" + std::to_string(i), s.boxes[i],
                                   cell, rest);
        out.boxes.emplace_back(b);
    }
    out.mystery = MakeCrateTemplate(ctx, holder, "Crate_Mystery", s.mystryBox, cell, rest);
    out.gift = MakeCrateTemplate(ctx, holder, "Crate_Gift", s.giftBox, cell, rest);
    out.video = MakeCrateTemplate(ctx, holder, "Crate_Video", s.freeVideoBox, cell, rest);
    return out;
}

// --- The crate button ------------------------------------------------------------------------

// How far above the button's bottom edge its ribbon (and "BOARD FULL!") is centred.
constexpr float kCrateRibbonRaise = 40;

lm::GameObject* BuildCrateButton(SceneContext& ctx, BoxManager* manager) {
    lm::Scene& scene = ctx.scene;
    lm::GameObject* area = ctx.crateArea ? ctx.crateArea : ctx.mainCanvas;

    lm::GameObject* root = W::Place(ctx, "Button_Box", area, {0.5f, 0.5f}, {0, 0}, {280, 280});
    W::AddPicture(root, "crate_button", true);
    auto* button = root->AddComponent<lm::Button>();
    lm::WeakRef<BoxManager> target(manager);
    button->onClick.AddListener([target] {
        if (BoxManager* m = target.get()) m->CreateBox_Button();
    });
    // A little bump on every tap.
    auto* bump = root->AddComponent<lm::Tween>();
    bump->kind = lm::Tween::Kind::Scale;
    bump->from = {0.9f, 0.9f};
    bump->to = {1, 1};
    bump->duration = 0.25f;
    bump->ease = lm::Tween::Ease::BackOut;
    bump->SetEnabled(false);
    lm::WeakRef<lm::Tween> bumpRef(bump);
    button->onClick.AddListener([bumpRef] {
        if (lm::Tween* t = bumpRef.get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    });

    lm::GameObject* back = scene.CreateObject("Image_BarBack", root);
    back->rect().Stretch();
    W::AddPicture(back, "crate_button_bar_back");
    lm::GameObject* barObject = scene.CreateObject("Image_TimeBar", root);
    barObject->rect().Stretch();
    lm::Image* bar = W::AddPicture(barObject, "crate_button_bar_fill");
    bar->type = lm::Image::Type::Filled;
    bar->fillMethod = lm::Image::FillMethod::Radial360;
    bar->fillOrigin = 2;  // from the top
    bar->fillClockwise = true;
    bar->fillAmount = 0;

    // The countdown holder: a gold ribbon across the button's foot with the seconds, wholly
    // above the bottom bar and the land-fill video offer on its edge.
    lm::GameObject* holder =
        W::Place(ctx, "Countdown", root, {0.5f, 0}, {0, kCrateRibbonRaise}, {230, 76});
    W::AddPicture(holder, "ribbon")->preserveAspect = false;
    lm::GameObject* time = scene.CreateObject("Text_Time", holder);
    time->rect().Stretch(20, 8, 20, 10);
    lm::Text* timeText = W::AddLabel(time, "", TS::Number);
    timeText->color = W::kPlum;  // dark on the gold ribbon, with no outline to blur it
    timeText->outlineColor = lm::Color::Clear();

    // The warning on a red tag of its own, so it reads on the grass and the bar alike; in the
    // ribbon's place, above the bottom bar.
    lm::GameObject* full =
        W::Place(ctx, "Text_Full", root, {0.5f, 0}, {0, kCrateRibbonRaise}, {320, 76});
    W::AddImage(full, "button_red")->preserveAspect = false;
    lm::Text* fullText = W::AddLabel(full, "BOARD FULL!", TS::Label);
    ThemeSceneBuilder::Fixed(fullText, QorDefaultText::textColorType::TEXT_BUTTON);
    full->SetActive(false);

    // The tapping hand, on the right, pointing up-left at the button; it bobs.
    lm::GameObject* hand = W::Place(ctx, "Image_TapHand", root, {1, 0.5f}, {60, -50}, {150, 150});
    lm::Image* handPicture = W::AddPicture(hand, "hand_pointer");
    hand->AddComponent<Pexlund::UI::FlipInRtl>();  // on the left, pointing up-right, in Arabic
    auto* bob = hand->AddComponent<lm::Tween>();
    bob->kind = lm::Tween::Kind::Position;
    bob->from = {60, -50};
    bob->to = {38, -28};
    bob->duration = 0.55f;
    bob->style = lm::Tween::Style::PingPong;
    bob->ease = lm::Tween::Ease::EaseInOut;
    auto* hint = hand->AddComponent<TapHandHint>();
    hint->picture = handPicture;
    hint->bob = bob;
    hand->SetActive(false);

    manager->time_Text = timeText;
    manager->fullText = full;
    manager->timebar_Image = bar;
    manager->boxTapHand = hand;
    return root;
}

// --- The item dialog -------------------------------------------------------------------------

// The dialog screen's window content ("Panel/Content", 780 x 876) and its title label.
lm::GameObject* DialogContent(SceneContext& ctx, lm::Text*& title) {
    // Cleared first, so every early return leaves a defined value. The title can also be null when
    // content is returned, and the caller must allow for that.
    title = nullptr;
    lm::GameObject* screen = ctx.Screen("MystryGiftBox");
    if (!screen) {
        lm::Log::Error(
            "CratesSceneBuilder: there is no MystryGiftBox screen; gift and mystery crates cannot "
            "open");
        return nullptr;
    }
    if (lm::GameObject* t = screen->FindDescendant("Text_Title"))
        title = t->GetComponent<lm::Text>();
    // The exact path is tried first because a search by name through all descendants could hit a
    // different "Content". The screen itself is the last resort.
    if (lm::GameObject* c = screen->FindChild("Panel/Content")) return c;
    if (lm::GameObject* c = screen->FindDescendant("Content")) return c;
    lm::Log::Warning(
        "CratesSceneBuilder: the MystryGiftBox screen has no Content; filling the screen itself");
    return screen;
}

void BuildGiftDialog(SceneContext& ctx) {
    lm::Text* title = nullptr;
    lm::GameObject* content = DialogContent(ctx, title);
    if (!content) return;
    auto* panel = content->AddComponent<GiftboxPanel>();
    if (!title) {
        lm::GameObject* t = W::Place(ctx, "Text_Title", content, {0.5f, 1}, {0, -50}, {740, 90});
        title = W::AddLabel(t, "", TS::Title);
    }
    panel->title_Text = title;

    // The stage in the upper part: rays, the opening crate, then the item in its place.
    lm::GameObject* stage = W::Place(ctx, "Stage", content, {0.5f, 1}, {0, -270}, {520, 520});
    lm::GameObject* rays = W::Place(ctx, "Image_Rays", stage, {0.5f, 0.5f}, {0, 0}, {700, 700});
    W::AddImage(rays, "light_rays", lm::Color(1, 1, 1, 0.9f));
    rays->AddComponent<Rotate>()->speed = 30;
    rays->SetActive(false);
    panel->rays = rays;

    // The opening animation: the crate swells and shakes harder until the item appears.
    lm::GameObject* anim = W::Place(ctx, "GiftAnimation", stage, {0.5f, 0.5f}, {0, 0}, {340, 340});
    auto* shake = anim->AddComponent<lm::Animator>();
    shake->ignoreTimeScale = true;
    lm::AnimationState open;
    open.name = "Open";
    open.length = 1.0f;
    open.tracks.push_back({lm::AnimationTrack::Property::Rotation,
                           {{0, 0},
                            {0.1f, -6},
                            {0.2f, 6},
                            {0.3f, -8},
                            {0.4f, 8},
                            {0.5f, -10},
                            {0.6f, 10},
                            {0.7f, -12},
                            {0.8f, 12},
                            {0.9f, -6},
                            {1.0f, 0}}});
    open.tracks.push_back({lm::AnimationTrack::Property::Scale,
                           {{0, 0.7f}, {0.2f, 1.0f}, {0.85f, 1.12f}, {1.0f, 1.3f}}});
    shake->states.push_back(open);
    shake->defaultState = "Open";
    lm::GameObject* giftPicture = W::Fill(ctx, "Image_GiftBox", anim);
    W::AddImage(giftPicture, "crate_gift");
    lm::GameObject* mysteryPicture = W::Fill(ctx, "Image_MysteryBox", anim);
    W::AddImage(mysteryPicture, "crate_mystery");
    mysteryPicture->SetActive(false);
    panel->giftAnimation = anim;
    panel->giftBoxImage = giftPicture;
    panel->mysteryBoxImage = mysteryPicture;

    // The revealed item at its natural size, shown larger; it pops in.
    lm::GameObject* item = W::Place(ctx, "Image_Item", stage, {0.5f, 0.5f}, {0, 0}, {256, 256});
    panel->unit_Image = W::AddImage(item, "monument_00");
    // An animation player replays on every show (a finished tween would not).
    auto* pop = item->AddComponent<lm::Animator>();
    pop->ignoreTimeScale = true;
    lm::AnimationState popIn;
    popIn.name = "PopIn";
    popIn.length = 0.45f;
    popIn.tracks.push_back(
        {lm::AnimationTrack::Property::Scale, {{0, 0.5f}, {0.3f, 1.75f}, {0.45f, 1.55f}}});
    pop->states.push_back(popIn);
    pop->defaultState = "PopIn";
    item->rect().localScale = {1.55f, 1.55f};
    item->SetActive(false);

    lm::GameObject* name = W::Place(ctx, "Text_ItemName", content, {0.5f, 1}, {0, -585}, {740, 96});
    panel->unitName_Text = W::AddLabel(name, "", TS::Heading);
    panel->unitName_Text->color = W::kGold;
    name->SetActive(false);
    lm::GameObject* message =
        W::Place(ctx, "Text_Message", content, {0.5f, 1}, {0, -668}, {740, 64});
    panel->message_Text = W::AddText(message, "", TS::Body, W::kPlum, true);

    // The controls: the upgrade offer (or the MAX badge) on the left, taking the item on the right.
    lm::WeakRef<GiftboxPanel> target(panel);
    const lm::Vec2 buttonSize{360, 132};
    lm::GameObject* upgrade = ThemeSceneBuilder::FixedLabel(
        W::PillButton(ctx, "Button_Confirm", content, "button_orange", "Text_Button", "UPGRADE",
                      {0.5f, 0}, {-192, 80}, buttonSize));
    if (lm::GameObject* label = upgrade->FindChild("Text_Button"))
        label->rect().Stretch(118, 21, 24, 10);
    lm::GameObject* icon = W::Place(ctx, "Image_Video", upgrade, {0, 0.5f}, {72, 8}, {92, 92});
    W::AddImage(icon, "icon_video");
    upgrade->GetComponent<lm::Button>()->onClick.AddListener([target] {
        if (GiftboxPanel* p = target.get()) p->Button_Confirm();
    });
    upgrade->SetActive(false);
    panel->upgrade_Button = upgrade;

    lm::GameObject* max = ThemeSceneBuilder::FixedLabel(
        W::PillButton(ctx, "Button_Max", content, "button_blue", "Text_Max", "MAX!", {0.5f, 0},
                      {-192, 80}, buttonSize));
    // Shown with plain reveals only, where both answers take the item.
    max->GetComponent<lm::Button>()->onClick.AddListener([target] {
        if (GiftboxPanel* p = target.get()) p->Button_Confirm();
    });
    max->SetActive(false);
    panel->maxButton = max;

    lm::GameObject* take = ThemeSceneBuilder::FixedLabel(
        W::PillButton(ctx, "Button_Cancel", content, "button_green", "Text_Collect", "COLLECT",
                      {0.5f, 0}, {192, 80}, buttonSize));
    take->GetComponent<lm::Button>()->onClick.AddListener([target] {
        if (GiftboxPanel* p = target.get()) p->Button_Cancel();
    });
    // The upgrade's label has less room (the video icon): a size that fits all three.
}

}  // namespace

void CratesSceneBuilder::Build(SceneContext& ctx) {
    BuildGridLayout(ctx);

    CrateTemplates templates = BuildCrateTemplates(ctx);
    auto* crates = ctx.scene.CreateObject("BoardCrates", ctx.managers)->AddComponent<BoardCrates>();
    crates->boxes = templates.boxes;
    crates->mystryBox = templates.mystery;
    crates->giftBox = templates.gift;
    crates->freeVideoBox = templates.video;
    lm::GameObject* managerObject = ctx.scene.CreateObject("BoxManager", ctx.managers);
    auto* manager = managerObject->AddComponent<BoxManager>();
    const SceneSettings& s = ctx.data.settings;
    manager->_boxSpawnInterval = s.boxSpawnInterval;
    manager->remainingTime = s.boxSpawnInterval;
    manager->mystryChanceTable.clear();
    for (const MystryChanceDefinition& row : s.probabilityOFMystryBox)
        manager->mystryChanceTable.push_back({row.fromLevelNo, row.probability});
    for (const std::string& id : s.boxButton_Sprites) {
        // The ring's picture per crate level; the common ring stands in for one not drawn.
        manager->boxButton_Sprites.push_back(
            lm::SpriteCatalog::Has(id) ? id : std::string("crate_button_bar_fill"));
    }
    ctx.Put("Button_Box", BuildCrateButton(ctx, manager));

    BuildGiftDialog(ctx);
}

}  // namespace landmark
