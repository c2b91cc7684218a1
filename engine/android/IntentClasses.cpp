// android.net.Uri, java.io.File, android.content.Intent and the file provider.
#include <algorithm>

#include "engine/android/Bridge.h"
#include "engine/android/BuiltinClasses.h"
#include "engine/app/Application.h"
#include "engine/io/File.h"

namespace eng::android {
namespace {
// Models URIs, files, intents and the file provider as plain C++ values. A Uri keeps its original
// text and works out scheme, host, path and query from it on request. An Intent gathers its values
// through setters that return the intent itself, and ToRecord flattens it into the record the
// bridge logs when the activity is asked to start it. The registration code at the end connects
// the Java names to constructors, static methods and constants.
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kFile = "java.io.File";
constexpr const char* kIntent = "android.content.Intent";
// ToRecord recognises a chooser by this action, so an intent the game builds by hand with
// ACTION_CHOOSER is handled like one from createChooser.
constexpr const char* kChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// Returns -1 for a character that is not a hex digit, which keeps it apart from the valid value 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX sequences decoded; malformed ones stay as they are.
std::string Decode(const std::string& s, bool plusIsSpace) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Two characters must follow the percent sign, so "%4" at the end of the text is copied
        // unchanged. In "a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a space, and the index
        // moves on to the "b".
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // Appends one byte per sequence, so a UTF-8 character written as "%C3%A9" comes
                // out as its two bytes in order.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        // The plus sign is turned into a space just for query parameters. A plus that came from
        // "%2B" was appended above and is not looked at again, so it survives.
        out += plusIsSpace && s[i] == '+' ? ' ' : s[i];
    }
    return out;
}

std::string Str(const JavaArgs& a, size_t i) { return a.at(i).As<std::string>(); }

// The part after "scheme:" and before '?' / '#'.
std::string SchemeSpecific(const std::string& text, const std::string& scheme) {
    std::string rest = scheme.empty() ? text : text.substr(scheme.size() + 1);
    return rest.substr(0, rest.find_first_of("?#"));
}

std::string Authority(const std::string& ssp) {
    // Without a leading "//" there is no authority, as in "mailto:x". For "//me@shop:80/a" the
    // slash is at 12, so the ten characters from index 2 are returned: "me@shop:80".
    if (ssp.rfind("//", 0) != 0) return {};
    size_t slash = ssp.find('/', 2);
    return ssp.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
}

JavaObject Intent(const std::string& action = "", JavaObject data = {}) {
    auto i = std::make_shared<IntentInstance>();
    i->action = action;
    i->data = std::move(data);
    return JavaObject(i);
}
}  // namespace

// ---- Uri ----------------------------------------------------------------------

UriInstance::UriInstance(std::string t) : JavaInstance(kUri), text(std::move(t)) {
    auto self = this;
    Def("toString", {0}, [self](const JavaArgs&) -> JavaValue { return self->text; });
    Def("getScheme", {0}, [self](const JavaArgs&) -> JavaValue {
        std::string s = self->Scheme();
        // A missing scheme is reported as null, not as an empty string.
        return s.empty() ? JavaValue() : JavaValue(s);
    });
    Def("getHost", {0}, [self](const JavaArgs&) -> JavaValue {
        std::string auth = Authority(SchemeSpecific(self->text, self->Scheme()));
        if (auth.empty()) return {};
        // The user part goes before the port is cut off, because it may hold a colon itself:
        // "me:x@shop:80" becomes "shop:80" and then "shop", while searching for the colon first
        // would give "me".
        auth = auth.substr(auth.find('@') == std::string::npos ? 0 : auth.find('@') + 1);
        return Decode(auth.substr(0, auth.find(':')), false);
    });
    Def("getPath", {0}, [self](const JavaArgs&) -> JavaValue {
        std::string ssp = SchemeSpecific(self->text, self->Scheme());
        if (ssp.rfind("//", 0) == 0) {
            size_t slash = ssp.find('/', 2);
            return slash == std::string::npos ? JavaValue("") : JavaValue(Decode(ssp.substr(slash), false));
        }
        // Without an authority, a rooted text such as "file:/a" is a path, while "mailto:x" has
        // none and gives null.
        return ssp.rfind("/", 0) == 0 ? JavaValue(Decode(ssp, false)) : JavaValue();
    });
    Def("getEncodedQuery", {0}, [self](const JavaArgs&) -> JavaValue {
        bool has = false;
        std::string q = self->EncodedQuery(has);
        return has ? JavaValue(q) : JavaValue();
    });
    Def("getQuery", {0}, [self](const JavaArgs&) -> JavaValue {
        bool has = false;
        std::string q = self->EncodedQuery(has);
        return has ? JavaValue(Decode(q, false)) : JavaValue();
    });
    methods["getQueryParameter"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kUri, "getQueryParameter", a, {1});
        bool has = false;
        // Works on the encoded query and decodes the pieces after splitting. Decoding first would
        // turn an escaped "%26" into a separator and cut a value in two.
        std::string q = self->EncodedQuery(has), key = Str(a, 0);
        size_t start = 0;
        // For "a=1&b=x+y" and the key "b", the first pass reads "a=1" and moves start to 4; the
        // second reads "b=x+y" and returns "x y". The first match wins when a key is repeated. The
        // bound includes q.size(), so an empty query still gets one pass.
        while (has && start <= q.size()) {
            size_t end = q.find('&', start);
            std::string pair = q.substr(start, end == std::string::npos ? std::string::npos : end - start);
            size_t eq = pair.find('=');
            // When there is no "=", the whole pair is the name, and a match returns an empty
            // string; null is left to mean that the key is absent.
            if (Decode(pair.substr(0, eq), true) == key)
                return eq == std::string::npos ? JavaValue("") : JavaValue(Decode(pair.substr(eq + 1), true));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return {};
    };
}

std::string UriInstance::Scheme() const {
    size_t colon = text.find(':');
    // A colon at the very start leaves no name before it, so there is no scheme.
    if (colon == std::string::npos || colon == 0) return {};
    size_t stop = text.find_first_of("/?#");
    // A colon behind "/", "?" or "#" belongs to a later part of the text, so "/a:b" has no scheme.
    if (stop != std::string::npos && stop < colon) return {};
    return text.substr(0, colon);
}

std::string UriInstance::EncodedQuery(bool& has) const {
    size_t hash = text.find('#');
    size_t q = text.find('?');
    has = q != std::string::npos && (hash == std::string::npos || q < hash);
    if (!has) return {};
    // In "a?x=1#f" the question mark is at 1 and the hash at 5, so 5 - 1 - 1 = 3 characters are
    // taken from index 2: "x=1".
    return text.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
}

JavaObject MakeUri(const std::string& text) { return JavaObject(std::make_shared<UriInstance>(text)); }

// ---- File ---------------------------------------------------------------------

FileInstance::FileInstance(std::string p) : JavaInstance(kFile), path(std::move(p)) {
    auto self = this;
    Def("getAbsolutePath", {0}, [self](const JavaArgs&) -> JavaValue { return self->path; });
    Def("getPath", {0}, [self](const JavaArgs&) -> JavaValue { return self->path; });
    Def("toString", {0}, [self](const JavaArgs&) -> JavaValue { return self->path; });
    Def("getName", {0}, [self](const JavaArgs&) -> JavaValue { return fs::GetFileName(self->path); });
    // Asks the disk at the time of the call and accepts a file or a folder.
    Def("exists", {0}, [self](const JavaArgs&) -> JavaValue {
        return fs::Exists(self->path) || fs::DirExists(self->path);
    });
}

// ---- Intent -------------------------------------------------------------------

IntentInstance::IntentInstance() : JavaInstance(kIntent) {
    auto self = this;
    // Builds a one-string setter for the given member. The lambda keeps the name pointer for its
    // arity message, so the name must outlive the intent, as the literals below do. Returning
    // Self() lets the game chain its calls.
    auto setter = [self](std::string IntentInstance::*member, const char* name) {
        self->methods[name] = [self, member, name](const JavaArgs& a) -> JavaValue {
            ExpectArity(kIntent, name, a, {1});
            self->*member = Str(a, 0);
            return self->Self();
        };
    };
    setter(&IntentInstance::action, "setAction");
    setter(&IntentInstance::type, "setType");
    // Shares its member with setClassName, so whichever of the two is called last decides the
    // component.
    setter(&IntentInstance::component, "setPackage");
    Def("getAction", {0}, [self](const JavaArgs&) -> JavaValue { return self->action; });
    Def("getType", {0}, [self](const JavaArgs&) -> JavaValue { return self->type; });
    Def("getData", {0}, [self](const JavaArgs&) -> JavaValue { return self->data; });
    methods["setData"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "setData", a, {1});
        self->data = a[0].As<JavaObject>();
        return self->Self();
    };
    methods["setDataAndType"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "setDataAndType", a, {2});
        self->data = a[0].As<JavaObject>();
        self->type = Str(a, 1);
        return self->Self();
    };
    methods["setClassName"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "setClassName", a, {2});
        // The arguments "pkg" and "pkg.Main" are stored as "pkg/pkg.Main".
        self->component = Str(a, 0) + "/" + Str(a, 1);
        return self->Self();
    };
    methods["putExtra"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "putExtra", a, {2});
        std::string key = Str(a, 0);
        // Replacing an existing entry in place keeps the keys unique and leaves the extra at its
        // first position, which is the order the records follow.
        auto it = std::find_if(self->extras.begin(), self->extras.end(), [&](auto& e) { return e.first == key; });
        if (it != self->extras.end())
            it->second = a[1];
        else
            self->extras.emplace_back(key, a[1]);
        return self->Self();
    };
    methods["getStringExtra"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "getStringExtra", a, {1});
        // An extra of another type is not converted; the lookup skips it and ends in null.
        for (auto& [k, v] : self->extras)
            if (k == Str(a, 0) && std::holds_alternative<std::string>(v.Raw())) return v;
        return {};
    };
    methods["addFlags"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "addFlags", a, {1});
        // Adds bits to those already set: 0x1 followed by 0x10000000 gives 0x10000001. setFlags,
        // in contrast, replaces the whole value.
        self->flags |= a[0].As<int32_t>();
        return self->Self();
    };
    methods["setFlags"] = [self](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "setFlags", a, {1});
        self->flags = a[0].As<int32_t>();
        return self->Self();
    };
    Def("getFlags", {0}, [self](const JavaArgs&) -> JavaValue { return self->flags; });
}

IntentRecord IntentInstance::ToRecord() const {
    if (action == kChooser) {
        IntentRecord rec;
        std::string title;
        for (auto& [k, v] : extras) {
            if (k == kExtraTitle) title = PlainText(v);
            // The target's record replaces rec as a whole, which is why the title is held aside
            // and written after the loop. The order of the two extras therefore does not matter,
            // and without a usable target the record stays empty apart from the chooser fields.
            if (k == kExtraIntent)
                if (auto* target = v.As<JavaObject>().As<IntentInstance>()) rec = target->ToRecord();
        }
        rec.chooser = true;
        rec.chooserTitle = title;
        return rec;
    }
    IntentRecord rec;
    rec.action = action;
    // Data that is null or not a Uri leaves the record's uri empty.
    if (auto* uri = data.As<UriInstance>()) rec.uri = uri->Text();
    rec.type = type;
    rec.component = component;
    rec.flags = flags;
    for (auto& [k, v] : extras) rec.extras.emplace_back(k, PlainText(v));
    return rec;
}

std::string PlainText(const JavaValue& v) {
    if (auto* s = std::get_if<std::string>(&v.Raw())) return *s;
    if (auto* o = std::get_if<JavaObject>(&v.Raw())) {
        if (auto* uri = o->As<UriInstance>()) return uri->Text();
        if (auto* file = o->As<FileInstance>()) return file->Path();
    }
    if (auto* arr = std::get_if<std::vector<std::string>>(&v.Raw())) {
        std::string out;
        // A string list is joined with commas and no spaces, so "a" and "b" become "a,b"; an empty
        // list gives an empty string.
        for (size_t i = 0; i < arr->size(); ++i) out += (i ? "," : "") + (*arr)[i];
        return out;
    }
    return v.ToString();
}

// ---- registration ---------------------------------------------------------------

namespace {
void RegisterUriFileIntent(Bridge& bridge) {
    JavaClassImpl uri;
    uri.staticMethods["parse"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kUri, "parse", a, {1});
        // Tested before the conversion to a string, so that null gives the exception a Java caller
        // expects.
        if (a[0].IsNull()) throw JavaException("NullPointerException: Uri.parse(null)");
        return MakeUri(Str(a, 0));
    };
    uri.staticMethods["fromFile"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kUri, "fromFile", a, {1});
        // A null argument and an object that is not a File both end in a null pointer here, so
        // they raise the same exception.
        auto* file = a[0].As<JavaObject>().As<FileInstance>();
        if (!file) throw JavaException("NullPointerException: Uri.fromFile(null)");
        return MakeUri("file://" + file->Path());
    };
    bridge.Register(kUri, std::move(uri));

    JavaClassImpl file;
    file.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(kFile, "<init>", a, {1, 2});
        std::string path = a.size() == 1 ? Str(a, 0) : fs::Combine(Str(a, 0), Str(a, 1));
        return std::make_shared<FileInstance>(path);
    };
    bridge.Register(kFile, std::move(file));

    JavaClassImpl intent;
    intent.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(kIntent, "<init>", a, {0, 1, 2});
        auto i = std::make_shared<IntentInstance>();
        // The first argument is the action and the second the data, so an intent made without
        // arguments starts with neither.
        if (!a.empty()) i->action = Str(a, 0);
        if (a.size() == 2) i->data = a[1].As<JavaObject>();
        return i;
    };
    intent.staticMethods["createChooser"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity(kIntent, "createChooser", a, {2});
        JavaObject chooser = Intent(kChooser);
        auto* c = chooser.As<IntentInstance>();
        // Appends directly, without the duplicate search of putExtra, because the intent has just
        // been created and has no extras yet.
        c->extras.emplace_back(kExtraIntent, a[0]);
        c->extras.emplace_back(kExtraTitle, a[1]);
        return chooser;
    };
    const std::pair<const char*, const char*> constants[] = {
        {"ACTION_VIEW", "android.intent.action.VIEW"},
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"ACTION_SENDTO", "android.intent.action.SENDTO"},
        {"ACTION_SEND_MULTIPLE", "android.intent.action.SEND_MULTIPLE"},
        {"ACTION_MAIN", "android.intent.action.MAIN"},
        {"ACTION_CHOOSER", kChooser},
        {"EXTRA_EMAIL", "android.intent.extra.EMAIL"},
        {"EXTRA_CC", "android.intent.extra.CC"},
        {"EXTRA_BCC", "android.intent.extra.BCC"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
        {"EXTRA_TITLE", kExtraTitle},
        {"EXTRA_STREAM", "android.intent.extra.STREAM"},
        {"EXTRA_INTENT", kExtraIntent},
    };
    // The value is captured by copy: the fields are read long after this function has returned and
    // its local array is gone.
    for (auto& [name, value] : constants) intent.staticFields[name] = [v = std::string(value)]() -> JavaValue { return v; };
    const std::pair<const char*, int32_t> flags[] = {
        {"FLAG_GRANT_READ_URI_PERMISSION", 0x1},
        {"FLAG_GRANT_WRITE_URI_PERMISSION", 0x2},
        {"FLAG_ACTIVITY_CLEAR_TOP", 0x04000000},
        {"FLAG_ACTIVITY_NEW_TASK", 0x10000000},
    };
    for (auto& [name, value] : flags) intent.staticFields[name] = [v = value]() -> JavaValue { return v; };
    bridge.Register(kIntent, std::move(intent));

    // content://<authority>/<root>/<path below it>, the roots being the app's folders.
    JavaClassImpl provider;
    // The first argument, the context, is counted but not used; the authority and the file are the
    // second and third.
    provider.staticMethods["getUriForFile"] = [](const JavaArgs& a) -> JavaValue {
        ExpectArity("FileProvider", "getUriForFile", a, {3});
        auto* file = a[2].As<JavaObject>().As<FileInstance>();
        if (!file) throw JavaException("NullPointerException: getUriForFile without a file");
        std::string path = file->Path(), authority = Str(a, 1);
        const std::pair<std::string, std::string> roots[] = {{Application::FilesPath(), "files"},
                                                             {Application::PersistentDataPath(), "persistent"},
                                                             {Application::TemporaryCachePath(), "cache"}};
        for (auto& [dir, name] : roots)
            if (path.rfind(dir + "/", 0) == 0) return MakeUri("content://" + authority + "/" + name + path.substr(dir.size()));
        return MakeUri("content://" + authority + "/root" + (path.rfind("/", 0) == 0 ? "" : "/") + path);
    };
    // Copied here and moved in the next line, so both class names get the same implementation; the
    // move has to come last.
    bridge.Register("androidx.core.content.FileProvider", provider);
    bridge.Register("android.support.v4.content.FileProvider", std::move(provider));
}
}  // namespace

void RegisterIntentClasses(Bridge& bridge) { RegisterUriFileIntent(bridge); }

}  // namespace eng::android
