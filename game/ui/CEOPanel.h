#pragma once
// CEOPanel: the column on the main window's left edge — the CEO button on top (it opens the CEO
// window) and one portrait per hired CEO below it (each opens that CEO's upgrade window). Not
// a window: MainWindow calls its hooks from its own. The column is a grid; its cell height and
// spacing place the timer panel just below the last portrait (GetBottomPos).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/BoxArray.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
}  // namespace engine

class CEOInfo;

// One portrait of the column.
class CEOPanelBtnView {
public:
    explicit CEOPanelBtnView(engine::GameObject& portrait);
    ~CEOPanelBtnView();
    CEOPanelBtnView(const CEOPanelBtnView&) = delete;
    CEOPanelBtnView& operator=(const CEOPanelBtnView&) = delete;

    void SetData(CEOInfo* _info);
    // Hides the portrait (the info stays).
    void Clear();
    void OnClick();

    engine::GameObject* go = nullptr;
    engine::Button* btnClick = nullptr;  // "BtnCeo"
    engine::Image* imgIcon = nullptr;    // "BtnCeo/Image"
    CEOInfo* info = nullptr;
};

class CEOPanel : public engine::Component {
public:
    void InitCtrl();
    void OnPreOpen();
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();

    void OnBtnCEOClick();
    void CEOUpgrade(const BoxArray& objs);
    // One portrait per hired CEO, in roster order.
    void RefreshList();
    // The anchored position just below the last portrait (the CEO button counts as one cell).
    engine::Vector3 GetBottomPos() const;

    engine::Button* btnCEO = nullptr;            // "Ceo00/BtnCeo"
    engine::GameObject* ceoBtnPrefab = nullptr;  // "Ceo00 (1)", hidden
    std::vector<std::unique_ptr<CEOPanelBtnView>> viewList;
    int ceoCount = 0;
    engine::GridLayoutGroup* gridLayout = nullptr;
};
