#pragma once
#include "save/archive/BigNumText.h"
#include "save/archive/OrderedDict.h"
#include "save/archive/SaveBaseArchiveData.h"

// For records whose encode and decode steps have nothing to convert.
#define MORU_SAVE_NO_STEPS                                                                                   \
    void OnEncoded(const void*, framework::GameEventArgs&) override {}                                       \
    void OnDecoded(const void*, framework::GameEventArgs&) override {}
