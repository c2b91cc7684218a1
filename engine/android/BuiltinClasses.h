#pragma once
// The Java classes the bridge carries from the start, and the instance types
// they share. Internal to the bridge.
#include <string>
#include <utility>
#include <vector>

#include "engine/android/JavaInstance.h"
#include "engine/android/Recorder.h"

namespace eng::android {

class Bridge;

// android.net.Uri
class UriInstance : public JavaInstance {
public:
    explicit UriInstance(std::string text);
    const std::string& Text() const { return text; }
    std::string Scheme() const;
    // The raw text between '?' and '#'; has is false when there is no '?'.
    std::string EncodedQuery(bool& has) const;

private:
    std::string text;
};

// java.io.File
class FileInstance : public JavaInstance {
public:
    explicit FileInstance(std::string path);
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// android.content.Intent
class IntentInstance : public JavaInstance {
public:
    IntentInstance();
    std::string action, type, component;
    JavaObject data;  // a Uri or null
    std::vector<std::pair<std::string, JavaValue>> extras;
    int flags = 0;
    // The record of starting it; a chooser records its target with the chooser's title.
    IntentRecord ToRecord() const;
};

void RegisterBuiltinClasses(Bridge& bridge);
void RegisterIntentClasses(Bridge& bridge);
void RegisterSystemClasses(Bridge& bridge);
void RegisterToolkitClasses(Bridge& bridge);
JavaObject MakeActivity(Bridge& bridge);
void RearmLaunchIntent(const JavaObject& activity, const std::string& uri);
JavaObject MakeClassObject(const std::string& name);
JavaObject MakeUri(const std::string& text);
// Plain text of a value for records: strings bare, a Uri as its text.
std::string PlainText(const JavaValue& v);

}  // namespace eng::android
