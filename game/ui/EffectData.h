#pragma once
// One entry of an effect list: an effect object, when it starts, where it is placed and how it is
// sorted. The three foldout flags only record how the entry is shown while editing.
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

struct EffectData {
    bool m_bFoldoutOpen = true;
    float m_fTimeSec = 0;
    engine::Ref<engine::GameObject> m_goEffect;
    bool m_bTransformFoldout = true;
    engine::Vector3 m_goPos{0, 0, 0};
    engine::Vector3 m_goRotation{0, 0, 0};
    engine::Vector3 m_goScale{1, 1, 1};
    bool m_bSortingFoldout = true;
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;

    static void Describe(engine::RecordFields<EffectData>& f) {
        f("m_bFoldoutOpen", &EffectData::m_bFoldoutOpen)("m_fTimeSec", &EffectData::m_fTimeSec)(
            "m_goEffect", &EffectData::m_goEffect)("m_bTransformFoldout", &EffectData::m_bTransformFoldout)(
            "m_goPos", &EffectData::m_goPos)("m_goRotation", &EffectData::m_goRotation)("m_goScale", &EffectData::m_goScale)(
            "m_bSortingFoldout", &EffectData::m_bSortingFoldout)("m_SortingLayerID", &EffectData::m_SortingLayerID)(
            "m_SortingOrder", &EffectData::m_SortingOrder);
    }
};
