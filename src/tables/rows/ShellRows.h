/*
 * Declares the row classes for scenes, forms, music and two kinds of sound. All five lists begin
 * with AssetName, a string, so code that only needs the asset can treat the rows alike. The other
 * columns differ from table to table, and G appears only in the sound list.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Scenes, forms, music and sounds.
namespace Moru::Rows {

#define MORU_DR_SCENE_(C, G)                                                                                 \
    C(std::string, AssetName)                                                                                \
    C(int, BackgroundMusicId)                                                                                \
    C(Moru::SceneType, SceneEType)                                                                           \
    C(int, SceneGroup)                                                                                       \
    C(std::string, WorldName)

// The three bool columns are independent, so a form can pause the camera without pausing the form
// it covers. MainUIAniType is the column and MainUIAniStyle its enum; a caller that compares the
// value needs both names.
#define MORU_DR_UI_FORM_(C, G)                                                                               \
    C(std::string, AssetName)                                                                                \
    C(std::string, UIGroupName)                                                                              \
    C(bool, AllowMultiInstance)                                                                              \
    C(bool, PauseCoveredUIForm)                                                                              \
    C(bool, PauseCamera)                                                                                     \
    C(Moru::CameraMoveType, FocusCameraMoveType)                                                             \
    C(std::string, FocusCameraInfo)                                                                          \
    C(Moru::MainUIAniStyle, MainUIAniType)

// Music rows carry no volume, loop or priority; code that needs these for a track has to get them
// elsewhere.
#define MORU_DR_MUSIC_(C, G) C(std::string, AssetName)

// IsMp3 forms the group IsMp with the single key 3.
#define MORU_DR_SOUND_(C, G)                                                                                 \
    C(std::string, AssetName)                                                                                \
    C(int, Priority)                                                                                         \
    C(bool, Loop)                                                                                            \
    C(float, Volume)                                                                                         \
    C(float, SpatialBlend)                                                                                   \
    C(float, MaxDistance)                                                                                    \
    C(bool, IsMp3)                                                                                           \
    G(bool, IsMp)

// Loop, SpatialBlend, MaxDistance and IsMp3 of the sound row are absent here. Priority and Volume
// have the same types in both, so code shared by the two kinds of sound can rely on these and
// AssetName.
#define MORU_DR_UI_SOUND_(C, G)                                                                              \
    C(std::string, AssetName)                                                                                \
    C(int, Priority)                                                                                         \
    C(float, Volume)

// DRSound and DRUISound have separate column lists, so a column added to one does not appear in
// the other.
#define MORU_SHELL_ROWS(X)                                                                                   \
    X(DRScene, MORU_DR_SCENE_)                                                                               \
    X(DRUIForm, MORU_DR_UI_FORM_)                                                                            \
    X(DRMusic, MORU_DR_MUSIC_)                                                                               \
    X(DRSound, MORU_DR_SOUND_)                                                                               \
    X(DRUISound, MORU_DR_UI_SOUND_)

MORU_SHELL_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows
