/*
 * Declares the event objects that carry the outcome of loads, web requests, downloads and resource
 * updates to their receivers. A sender acquires an event from its type's pool, fills the fields
 * and publishes it, as LoadParsedText does for the configuration events. Clear assigns a freshly
 * built event over the old one, so a reused object starts from the defaults written beside the
 * fields.
 */
#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "framework/EventPool.h"

namespace framework {

// Events of the configuration, dictionary, web request and download services, queued
// when the work completes. userData is passed through untouched.

struct LoadConfigSuccessEventArgs : EventArgsT<LoadConfigSuccessEventArgs> {
    // Config::Load hands this field to LoadParsedText as a pointer to a std::string member, so its
    // type must stay as it is.
    std::string configAssetName;
    // LoadParsedText sets duration and userData by these names on its success type, and
    // errorMessage and userData on its failure type; renaming them breaks the template.
    float duration = 0.f;
    std::any userData;
    void Clear() override { *this = LoadConfigSuccessEventArgs(); }
};
struct LoadConfigFailureEventArgs : EventArgsT<LoadConfigFailureEventArgs> {
    std::string configAssetName;
    std::string errorMessage;
    std::any userData;
    // Assigning a whole new object covers fields added later, and it also releases what userData
    // held, so a cleared event keeps no payload alive.
    void Clear() override { *this = LoadConfigFailureEventArgs(); }
};

// Has the same shape as the configuration pair, which is what LoadParsedText requires of its event
// types.
struct LoadDictionarySuccessEventArgs : EventArgsT<LoadDictionarySuccessEventArgs> {
    std::string dictionaryAssetName;
    float duration = 0.f;
    std::any userData;
    void Clear() override { *this = LoadDictionarySuccessEventArgs(); }
};
struct LoadDictionaryFailureEventArgs : EventArgsT<LoadDictionaryFailureEventArgs> {
    std::string dictionaryAssetName;
    std::string errorMessage;
    std::any userData;
    void Clear() override { *this = LoadDictionaryFailureEventArgs(); }
};

struct WebRequestSuccessEventArgs : EventArgsT<WebRequestSuccessEventArgs> {
    int serialId = 0;
    std::string webRequestUri;
    // May contain zero bytes, so take the length from size() and not from a C string.
    std::string responseBytes; // raw body
    std::any userData;
    void Clear() override { *this = WebRequestSuccessEventArgs(); }
};
struct WebRequestFailureEventArgs : EventArgsT<WebRequestFailureEventArgs> {
    int serialId = 0;
    std::string webRequestUri;
    std::string errorMessage;
    std::any userData;
    void Clear() override { *this = WebRequestFailureEventArgs(); }
};

struct DownloadStartEventArgs : EventArgsT<DownloadStartEventArgs> {
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    // 64 bits wide, since an int would overflow past 2,147,483,647 bytes.
    int64_t currentLength = 0;
    std::any userData;
    void Clear() override { *this = DownloadStartEventArgs(); }
};
struct DownloadUpdateEventArgs : EventArgsT<DownloadUpdateEventArgs> {
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    std::any userData;
    void Clear() override { *this = DownloadUpdateEventArgs(); }
};
struct DownloadSuccessEventArgs : EventArgsT<DownloadSuccessEventArgs> {
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    std::any userData;
    void Clear() override { *this = DownloadSuccessEventArgs(); }
};
struct DownloadFailureEventArgs : EventArgsT<DownloadFailureEventArgs> {
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::string errorMessage;
    std::any userData;
    void Clear() override { *this = DownloadFailureEventArgs(); }
};

// The updatable resource mode's downloads, one resource at a time.
struct ResourceUpdateEventFields {
    // These fields sit in a plain struct because each event must derive from EventArgsT of its own
    // type and so cannot share an event base that holds them.
    std::string name;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    int64_t compressedLength = 0;
    int retryCount = 0;
    int totalRetryCount = 0;
    std::string errorMessage;
};
struct ResourceUpdateStartEventArgs : EventArgsT<ResourceUpdateStartEventArgs>, ResourceUpdateEventFields {
    // The assignment covers both bases, so the shared fields are reset along with the event part.
    void Clear() override { *this = ResourceUpdateStartEventArgs(); }
};
struct ResourceUpdateChangedEventArgs : EventArgsT<ResourceUpdateChangedEventArgs>,
                                        ResourceUpdateEventFields {
    void Clear() override { *this = ResourceUpdateChangedEventArgs(); }
};
struct ResourceUpdateSuccessEventArgs : EventArgsT<ResourceUpdateSuccessEventArgs>,
                                        ResourceUpdateEventFields {
    void Clear() override { *this = ResourceUpdateSuccessEventArgs(); }
};
struct ResourceUpdateFailureEventArgs : EventArgsT<ResourceUpdateFailureEventArgs>,
                                        ResourceUpdateEventFields {
    void Clear() override { *this = ResourceUpdateFailureEventArgs(); }
};

} // namespace framework
