#pragma once
// The panel manager. The map hub is a permanent object of the scene; other
// panels are made on first use from the template "UI/" + their type name and
// kept.
#include <map>
#include <string>
#include <typeindex>

#include "engine/core/Behaviour.h"

namespace game {

class MainPanel;
class FiftyEightySalePanel;
class GiftCodePanel;
class FaceBookPanel;
class LoadingPanel;
class UseAdd5Panel;

class MyUIManager : public eng::Behaviour {
public:
    // The registered manager; a bare one is made and registered when none is.
    static eng::Ref<MyUIManager> GetInstance();

    // Whether the 3-hour sale can run in this session.
    bool isFiftyEightySaleEffective = true;
    bool isBarnSave = true;           // the barn keeps its state on pause
    bool showBarnAtStart = false;     // the barn is due when the game comes back
    bool IsShowBarnPanelAtStart() const { return showBarnAtStart; }
    int panelState = 0;  // the highest open panel ID (PanelState): 0 the map, 1 the play screen

    eng::Ref<MainPanel> mainPanel;

    eng::Ref<FiftyEightySalePanel> fiftyEightySalePanel();
    eng::Ref<GiftCodePanel> giftCodePanel();
    eng::Ref<FaceBookPanel> faceBookPanel();
    eng::Ref<LoadingPanel> loadingPanel();
    eng::Ref<UseAdd5Panel> useAdd5Panel();

    // Whether the panel of type T has been made, without making it.
    template <class T>
    bool IsExist() const {
        auto it = panels.find(typeid(T));
        return it != panels.end() && it->second;
    }

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(mainPanel); }

private:
    template <class T>
    eng::Ref<T> Panel(const std::string& typeName);

    std::map<std::type_index, eng::Ref<eng::Behaviour>> panels;
    static inline eng::Ref<MyUIManager> instance;
};

}  // namespace game
