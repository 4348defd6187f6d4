/*
 * Lets the player buy a point with one tap and passes its state on to the elements under it. Buy
 * adds up what the current level still asks, checks the balance, completes the level through
 * PayLevel, then takes the currency and saves. PayLevel leads to CompleteBuy, which tells the
 * elements and plays the effects. For a point restored from a save, the elements are told at
 * session start instead, by OnStartSession.
 */
#include "points/BuyPointView.h"

#include <algorithm>

#include "camera/GameCamera.h"
#include "content/ISnapshotSaver.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/GameObject.h"

namespace fl {

void BuyPointView::Fields(FieldVisitor& v) {
    BasePointView::Fields(v);
    v("_buyBody", _buyBody);
    v("_text", _text);
    v("_showAnimation", _showAnimation);
    v("_notEnoughMoney", _notEnoughMoney);
    v("_buyVfx", _buyVfx);
    v("_changeCameraTransform", _changeCameraTransform);
    v("_cameraPoint", _cameraPoint);
}

void BuyPointView::Inject(Container& container) {
    BasePointView::Inject(container);
    _gameCamera = container.TryResolve<GameCamera>();
    _saver = container.TryResolve<ISnapshotSaver>();
    if (LevelSystem* levels = container.TryResolve<LevelSystem>()) Construct(*levels);
}

void BuyPointView::Construct(LevelSystem& levelSystem) {
    _levelSystem = &levelSystem;
    levelSystem.OnStartSession.Add(this, &BuyPointView::OnStartSession);
}

void BuyPointView::SetConfig(const BasePointConfig* config) {
    // The base goes first: it fills Prices, which the label needs, and its Check may switch this
    // object off, which is why the root is exempt in the search below.
    BasePointView::SetConfig(config);
    _buyElements.clear();
    CollectBuyElements(*GetGameObject(), true);
    UpdateInfo();
}

// Active elements on this object and below it. The point's own active state does not count: a
// point hidden until its dependencies are bought still has its elements once it shows.
void BuyPointView::CollectBuyElements(GameObject& object, bool isRoot) {
    // An inactive child ends the search for its whole branch, so active objects below it are not
    // collected either.
    if (!isRoot && !object.ActiveSelf()) return;
    for (IBuyElement* element : object.GetComponents<IBuyElement>()) _buyElements.emplace_back(element);
    for (const auto& child : object.Children()) CollectBuyElements(*child, false);
}

void BuyPointView::UpdateInfo() {
    if (TextMesh* text = _text.Get()) text->SetText(GetPriceText());
}

void BuyPointView::OnStartSession() {
    // Reads the bought state at this moment, so a save has to be loaded before the session starts
    // for the elements to be restored.
    if (IsBought())
        RestoreAll();
    else
        BlockAll();
}

void BuyPointView::Buy() {
    // What the price of this level still asks, per currency; a point priced in anything else
    // cannot be bought, and nothing is taken for it.
    float soft = 0.f;
    float hard = 0.f;
    // Tells a level with no entries, which cannot be bought, from one whose entries are already
    // paid, which costs nothing and can still be completed.
    bool priced = false;
    for (const PointPrice& entry : Prices) {
        if (entry.Level != Level()) continue;
        priced = true;
        // An entry can be overpaid through the two-argument Buy. With 120 paid of 100 this gives
        // 0, not -20, which would lower the sum owed for other entries of that currency.
        const float owed = std::max(0.f, entry.Target - entry.Current);
        if (entry.Type == GameParamType::Soft) {
            soft += owed;
        } else if (entry.Type == GameParamType::Hard) {
            hard += owed;
        } else if (owed > 0.f) {
            Log::Warning(Format("Buy point {0}: its price at level {1} asks for {2}, which cannot be paid", ID(), Level(),
                                std::string(EnumName(entry.Type))));
            return;
        }
    }
    if (!priced || !_gameSystem) return;
    // A currency that is not owed is not asked about: with 70 soft and 0 hard, only the soft
    // balance has to suffice.
    const bool enough = (soft <= 0.f || _gameSystem->IsEnoughCurrency(GameParamType::Soft, soft)) &&
                        (hard <= 0.f || _gameSystem->IsEnoughCurrency(GameParamType::Hard, hard));
    if (!enough) {
        if (AnimationPlayer* animation = _notEnoughMoney.Get()) animation->Play();
        return;
    }
    // PayLevel fills the entries and moves to the next level, so the amounts to take must be
    // summed before it. Purchase handlers run inside this call, before the currency is spent.
    if (!PayLevel()) return;
    if (soft > 0.f) _gameSystem->SpendCurrency(GameParamType::Soft, soft, SpendCurrencyPlace::None);
    if (hard > 0.f) _gameSystem->SpendCurrency(GameParamType::Hard, hard, SpendCurrencyPlace::None);
    // The purchase and its payment reach storage together, whatever the player does next.
    if (_saver) _saver->Save();
}

void BuyPointView::CompleteBuy(bool byPlayer) {
    BasePointView::CompleteBuy(byPlayer);
    if (GameObject* body = _buyBody.Get()) body->SetActive(false);
    // A restored point only hides its body; effects, element purchases and the camera change
    // belong to a purchase made now.
    if (!byPlayer) return;
    BuyAll();
    if (_changeCameraTransform && _gameCamera) {
        if (Transform* point = _cameraPoint.Get()) _gameCamera->ChangeSaveData(point->Position(), point->EulerAngles(), false);
    }
}

void BuyPointView::BuyAll() {
    for (const Ref<IBuyElement>& element : _buyElements) {
        // An element may have been destroyed since it was collected, so each reference is checked
        // before use.
        if (IBuyElement* target = element.Get()) target->Buy();
    }
    if (AnimationPlayer* animation = _showAnimation.Get()) animation->Play();
    if (ParticleEffect* vfx = _buyVfx.Get()) vfx->Play();
}

void BuyPointView::RestoreAll() {
    for (const Ref<IBuyElement>& element : _buyElements) {
        if (IBuyElement* target = element.Get()) target->Restore();
    }
}

void BuyPointView::BlockAll() {
    for (const Ref<IBuyElement>& element : _buyElements) {
        if (IBuyElement* target = element.Get()) target->Block();
    }
}

void BuyPointView::OnDestroy() {
    if (_levelSystem) _levelSystem->OnStartSession.Remove(this, &BuyPointView::OnStartSession);
    // The base still has to take this point's handlers off its dependencies.
    BasePointView::OnDestroy();
}

}  // namespace fl
