#pragma once
// CEOMgr: the CEO roster, the number of hires made, and for every skill type the bonus summed
// over all CEOs (Add * level), which the floor and offline formulas read through
// GetTypeAddition. The first hire is free and always gives the roster's first CEO.

#include <map>
#include <memory>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/framework/Singleton.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefEnums.h"

class CEOMgr : public Singleton<CEOMgr> {
public:
    ~CEOMgr() override;

    // Reads HireCount, builds the roster (InitList) and subscribes (InitMsg).
    void Init();
    // One CEOInfo per RefCEO row, in table order, then RefreshAddition().
    void InitList();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    int HireCount() const { return m_HireCount; }
    // Stores and saves "HireCEOCount".
    void SetHireCount(int count);

    // Diamonds for the next hire: 20 * HireCount.
    double GetHireCost() const;
    bool CanHire() const;
    // Some CEO is not hired yet.
    bool HasCEOLock() const;
    // Hires one CEO not hired yet (weighted by Probability); nothing without diamonds or
    // without a candidate.
    void RandomHire();
    // The CEO whose RefCEO Index is `index`, or null.
    CEOInfo* GetInfo(int index) const;
    // The summed bonus of `type`; 0 when no CEO has such a skill.
    float GetTypeAddition(CEOSkillType type) const;
    void RefreshAddition();

    // Bus handler of CEOUpgrade.
    void CEOUpgrade(const BoxArray& args);

    // ---- data
    std::vector<std::unique_ptr<CEOInfo>> infoList;
    std::map<CEOSkillType, float> additionDic;

private:
    int m_HireCount = 0;
};
