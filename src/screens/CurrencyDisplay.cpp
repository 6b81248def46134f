/*
 * Shows one currency's amount as text or a count-up, with its colours and its icon. ApplyItem
 * binds the display: it settles the amount, looks up the currency record, makes the icon again and
 * writes the widgets. After that CurrencyBasic::Update calls Refresh and RefreshIcon once per
 * interval, and Refresh writes only when the amount differs from lastShown. An icon load runs from
 * ChooseIconPath through LoadIcon and EnsureIconAvailable to PrefabLoadCallback::Invoke, which may
 * run much later, after a download. The currentLoad token ties the two ends together: Invoke goes
 * on only while its own token is still the display's.
 */
#include "screens/CurrencyDisplay.h"

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "core/FormatArg.h"
#include "core/TransformUtils.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "services/GameClock.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool CurrencyBasic::registered = [] {
    // The data object's widgets, so that scenes and prefabs wire them.
    using D = CurrencyDisplayData;
    // The strings are the names by which scenes and prefabs find the fields, and they differ from
    // the member names (currencyId for CurrencyId). A member can be renamed freely, while a
    // changed string loses the wiring.
    engine::TypeRegistry::Register<CurrencyBasic, VromiElementBase>("CurrencyBasic")
        .Field("currencyId", &VromiDataField<CurrencyBasic, &D::CurrencyId>)
        .Field("amount", &VromiDataField<CurrencyBasic, &D::Amount>)
        .Field("counter", &VromiDataField<CurrencyBasic, &D::counter>)
        .Field("text", &VromiDataField<CurrencyBasic, &D::text>)
        .Field("iconAnchor", &VromiDataField<CurrencyBasic, &D::iconAnchor>)
        .Field("useAltIcon", &VromiDataField<CurrencyBasic, &D::UseAltIcon>)
        .Field("usePriceFormat", &VromiDataField<CurrencyBasic, &D::UsePriceFormat>)
        .Field("useWalletBalance", &VromiDataField<CurrencyBasic, &D::UseWalletBalance>)
        .Field("refreshInterval", &VromiDataField<CurrencyBasic, &D::RefreshInterval>)
        .Field("keepTextColours", &VromiDataField<CurrencyBasic, &D::KeepTextColours>);
    return true;
}();

// ---- the element

void CurrencyBasic::Update() {
    // Returning before the countdown freezes the timer too: after a suspension it goes on from
    // where it stopped.
    if (data.get_SuspendRefresh()) return;
    untilRefresh -= GameClock::get_DeltaTime();
    if (untilRefresh > 0.0f) return;
    // The overrun is not carried over. With an interval of 1.0 and frames of 0.3, the timer falls
    // to -0.2 on the fourth frame and starts again at 1.0, not 0.8. An interval of 0 refreshes on
    // each running frame.
    untilRefresh = data.RefreshInterval;
    data.Refresh();
    data.RefreshIcon();
}

// ---- binding and refreshing

void CurrencyDisplayData::ApplyItem(const std::any& data) {
    VromiListItemData::ApplyItem(data);
    if (data.type() == typeid(DisplayAmount)) {
        // The amount is copied out of the caller's value, so boundAmount points into this object
        // and stays valid until the next bind.
        boundCopy = std::any_cast<DisplayAmount>(data);
        boundAmount = &*boundCopy;
        Amount = boundAmount->Amount;
    } else {
        boundCopy.reset();
        boundAmount = nullptr;
    }
    // The wallet wins over a bound amount. While suspended the balance is not read, so a reward
    // still flying in does not show early.
    if (UseWalletBalance && !suspended)
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) Amount = profile->get_Wallet().GetBalance(CurrencyId);
    // Looked up before the icon path, the amount text and the colours, which all read
    // currencyRecord.
    if (GameDatabase::get_Exists()) currencyRecord = GameDatabase::get_Instance().GetItem(CurrencyId);
    // Every bind makes the icon again.
    DestroyIcon();
    if (iconAnchor) {
        ChooseIconPath();
        StartIconLoad();
    }
    iconCurrency = CurrencyId;
    if (VromiText* widget = text.get()) {
        widget->set_Text(AmountText());
        ApplyItemColors(currencyRecord, widget);
    }
    if (VromiTextCounter* count = counter.get()) {
        // A bind sets the number at once; counting up is left to Refresh and AddAndCountTo.
        count->SetValueImmediate(Amount);
        ApplyItemColors(currencyRecord, count->get_Text());
    }
    // What shows now, so the next refresh writes the balance again when it differs.
    lastShown = Amount;
}

// There is no suspension check in here; Update and set_SuspendRefresh make it. Before the first
// bind lastShown is the smallest 64-bit value, so even an amount of 0 gets written.
void CurrencyDisplayData::Refresh() {
    if (UseWalletBalance)
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) Amount = profile->get_Wallet().GetBalance(CurrencyId);
    if (Amount == lastShown) return;
    const std::string written = AmountText();
    if (VromiText* widget = text.get(); widget != nullptr && widget->get_Text() != written) widget->set_Text(written);
    // The counter gets the bare number, so UsePriceFormat affects the text widget alone. If 500
    // shows and the balance is 750, the text changes at once and the counter is sent to 750.
    if (VromiTextCounter* count = counter.get()) count->CountTo(Amount);
    lastShown = Amount;
    ++refreshWrites;
}

void CurrencyDisplayData::set_SuspendRefresh(bool value) {
    // Suspensions do not nest: after two calls with true, a single false ends the suspension.
    if (value == suspended) return;
    suspended = value;
    if (!suspended) Refresh();
}

// Moves the counter ahead of the wallet while refreshing is suspended. From 100, two calls with 25
// give 150; if the wallet also holds 150 when the suspension ends, Refresh finds lastShown equal
// and writes nothing. Without a counter the delta is dropped and Amount stays.
void CurrencyDisplayData::AddAndCountTo(std::int64_t delta) {
    VromiTextCounter* count = counter.get();
    if (count == nullptr) return;
    Amount += delta;
    lastShown = Amount;
    count->CountTo(Amount);
}

std::string CurrencyDisplayData::AmountText() {
    lastText = UsePriceFormat && currencyRecord != nullptr ? UiHelpers::FormatPrice(Amount, currencyRecord)
                                                           : FormatArg(Amount).ToText(AmountNumberFormat);
    return lastText;
}

void CurrencyDisplayData::ApplyItemColors(ItemDefinition* currency, VromiText* target) const {
    if (KeepTextColours || target == nullptr || currency == nullptr) return;
    const std::optional<engine::Color> first = currency->GetFirstColour();
    const std::optional<engine::Color> second = currency->GetSecondColour();
    // Both colours are needed for the gradient, so a currency with just one leaves the widget as
    // it is.
    if (!first || !second) return;
    target->set_Color1(*first);
    target->set_Color2(*second);
    target->set_Gradient(true);
}

// ---- icons

void CurrencyDisplayData::ChooseIconPath() {
    // An empty path is the sign for "no icon" that RefreshIcon, EnsureIconAvailable and
    // IsIconAvailable test for.
    iconPath.clear();
    if (currencyRecord == nullptr) return;
    if (UseAltIcon && !currencyRecord->get_AltIconPath().empty()) iconPath = currencyRecord->get_AltIconPath();
    else iconPath = currencyRecord->get_IconPath();
}

void CurrencyDisplayData::RefreshIcon() {
    if (boundAmount != nullptr) {
        // With a bound amount the icon must also belong to the present currency; without one, an
        // existing icon is enough to stop here.
        if (iconCurrency == CurrencyId && iconInstance) return;
    } else if (iconInstance) {
        return;
    }
    // The bind may have come before the database existed, so the record is looked up again.
    if (GameDatabase::get_Exists()) currencyRecord = GameDatabase::get_Instance().GetItem(CurrencyId);
    DestroyIcon();
    if (iconAnchor) {
        ChooseIconPath();
        if (!iconPath.empty()) StartIconLoad();
    }
    iconCurrency = CurrencyId;
}

void CurrencyDisplayData::StartIconLoad() {
    (void)LoadIcon([this](engine::GameObject* icon) { iconInstance = icon; }, iconAnchor.get());
}

void CurrencyDisplayData::DestroyIcon() {
    if (engine::GameObject* icon = iconInstance.get()) engine::Object::Destroy(icon);
    iconInstance = nullptr;
}

std::shared_ptr<PrefabLoadCallback> CurrencyDisplayData::BeginIconLoad(PrefabLoadCallback::Done done,
                                                                       engine::Transform* anchor) {
    // Only the token's identity counts, its value is not read. Replacing it releases the display's
    // hold on the former one, and callbacks of earlier loads hold theirs weakly.
    currentLoad = std::make_shared<const bool>(true);
    // Each request loads the prefab afresh: the path may have changed.
    iconPrefab = nullptr;
    return std::make_shared<PrefabLoadCallback>(std::move(done), anchor, this, currentLoad);
}

bool CurrencyDisplayData::LoadIcon(PrefabLoadCallback::Done done, engine::Transform* anchor) {
    std::shared_ptr<PrefabLoadCallback> callback = BeginIconLoad(std::move(done), anchor);
    // The lambda shares ownership of the callback and so keeps it alive through a download. The
    // callback may also run before LoadIcon returns, when nothing has to be downloaded.
    return EnsureIconAvailable([callback](bool ok) { callback->Invoke(ok); });
}

bool CurrencyDisplayData::EnsureIconAvailable(const std::function<void(bool)>& next) {
    // The one case that answers false, and next is then not called. True means that next has run
    // or a download was asked for, not that an icon appeared.
    if (iconPath.empty()) return false;
    if (ContentLoader::IsResourcesMode()) {
        next(true);
        return true;
    }
    if (contentEntry == nullptr) FindIconEntry();
    if (contentEntry == nullptr) {
        // Not in the catalogue: the plain load is tried.
        next(true);
        return true;
    }
    return RequestIconEntry(next);
}

void CurrencyDisplayData::FindIconEntry() {
    std::string name = ContentLoader::GetEntryAssetName(iconPath);
    if (name.empty()) name = iconPath;
    contentEntry = ContentLoader::FindEntryOfType(name, engine::TypeRegistry::Find<engine::GameObject>());
}

bool CurrencyDisplayData::RequestIconEntry(const std::function<void(bool)>& next) {
    if (contentEntry->get_IsLoaded()) {
        next(true);
        return true;
    }
    if (!contentEntry->get_IsAvailable()) {
        // next is captured by copy, because the caller's function object may be gone when the
        // download ends.
        contentEntry->Download(
            [next](ContentEntry& entry, ContentRequest& request) {
                const bool ok = request.get_Status() == ContentRequestStatus::Ok;
                // Prepared before next runs, since next goes straight on to load the prefab.
                if (ok) (void)entry.Prepare(false);
                next(ok);
            },
            nullptr, 0, false);
        return true;
    }
    (void)contentEntry->Prepare(false);
    next(true);
    return true;
}

// Answers without starting a load. An icon missing from the catalogue counts as available, in step
// with EnsureIconAvailable, which tries the plain load for it.
bool CurrencyDisplayData::IsIconAvailable() {
    if (iconPath.empty()) return false;
    if (ContentLoader::IsResourcesMode()) return true;
    if (contentEntry == nullptr) FindIconEntry();
    return contentEntry == nullptr || ContentLoader::IsEntryAvailable(contentEntry);
}

void CurrencyDisplayData::InstantiateIcon(const PrefabLoadCallback::Done& done, engine::Transform* anchor) {
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(iconPrefab.get()));
    if (clone == nullptr) return;
    if (anchor != nullptr) {
        TransformUtils::SetParent(anchor, clone, true);
        // Set after parenting, so that the icon ends with a local scale of 1 whatever the
        // parenting did to it.
        clone->get_transform()->set_localScale(engine::Vector3(1, 1, 1));
        RetargetAnchorTransition(*anchor, *clone);
    }
    // Called last, so the receiver gets an icon already in its place. Without an anchor the icon
    // is handed over unparented.
    if (done) done(clone);
}

void CurrencyDisplayData::RetargetAnchorTransition(engine::Transform& anchor, engine::GameObject& icon) {
    // A tweener that neither moves, turns nor scales only tints its targets'
    // widgets: the new icon's widgets take part in the anchor's transition.
    auto* tweener = anchor.get_gameObject()->GetComponent<VromiTransitionTweener>();
    if (tweener == nullptr || tweener->applyPosition || tweener->applyRotation || tweener->applyScale) return;
    const std::vector<VromiWidget*> widgets = icon.GetComponentsInChildren<VromiWidget>(true);
    // An icon without widgets leaves the tweener's former targets in place.
    if (widgets.empty()) return;
    tweener->targets.clear();
    for (VromiWidget* widget : widgets) tweener->targets.emplace_back(widget->get_gameObject());
}

void PrefabLoadCallback::Invoke(bool ok) const {
    // The token is tested before display is touched: display is a plain pointer, and a token that
    // can no longer be locked may mean that the display is gone.
    const std::shared_ptr<const bool> current = live.lock();
    // Bound again (or gone) since this load began: its icon is not wanted.
    if (!ok || current == nullptr || current != display->currentLoad) return;
    if (display->iconPrefab == nullptr) {
        // The path is read now, not when the load began, so a set_IconPath made in between decides
        // what is loaded.
        engine::Object* loaded = ContentLoader::Load(display->iconPath, engine::TypeRegistry::Find<engine::GameObject>(), 1);
        display->iconPrefab = dynamic_cast<engine::GameObject*>(loaded);
    }
    if (display->iconPrefab != nullptr) display->InstantiateIcon(done, anchor.get());
}

}  // namespace game
