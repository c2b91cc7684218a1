/*
 * Serves bundles from a versioned disk cache and downloads the ones it lacks. FetchOrOpen returns
 * an operation at once and queues it with a pump service, whose hook steps each operation once per
 * run until it finishes. A cached file is simply opened; a download is written beside its final
 * place, opened as a test, closed, renamed and opened again. The presence of a request in the
 * operation tells the two cases apart, and PathFor alone decides where a copy lives.
 */
#include "engine/content/BundleCache.h"

#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpPump.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string CacheRoot() {
    auto explicitRoot = Settings::Get<std::string>("paths.cache", "");
    // paths.cache wins when set; otherwise the cache lies below data.root, and with neither set it
    // is "./cache".
    if (!explicitRoot.empty()) return explicitRoot;
    return Settings::Get<std::string>("data.root", ".") + "/cache";
}

// Advances the pending fetches after the HTTP poll of step 3.
class FetchPump : public AppService {
public:
    FetchPump() { hook = App::Current().AddHook(FrameStep::Services, 20, [this] { Advance(); }); }
    ~FetchPump() override {
        if (App::Exists()) App::Current().RemoveHook(hook);
    }
    std::vector<std::shared_ptr<BundleFetchOp>> pending;

private:
    // Each operation finishes on its own, with success or its error, whatever
    // the others do: a throw is that operation's failure, never the batch's.
    void Advance() {
        // Emptied before stepping, because a completion handler may push new fetches while the
        // loop runs.
        auto list = std::move(pending);
        pending.clear();
        std::vector<std::shared_ptr<BundleFetchOp>> waiting;
        for (auto& op : list) {
            bool finished = true;
            try {
                finished = Step(*op);
            } catch (const std::exception& e) {
                // finished is still true after a throw, so the failed operation leaves the queue.
                Fail(*op, std::string("Invalid bundle: ") + e.what());
            }
            if (!finished) waiting.push_back(op);
        }
        // Fetches started by a completion handler run after the ones already waiting.
        waiting.insert(waiting.end(), pending.begin(), pending.end());
        pending = std::move(waiting);
    }

    // Ends the operation with the error; its temporary file goes, the cached copies stay.
    static void Fail(BundleFetchOp& op, const std::string& error) {
        // An exception can also arrive after the operation finished; it is then only logged, so
        // the result stands and Finish is not called twice.
        if (op.IsDone()) {
            Log::Error("Bundle fetch " + op.url + ": " + error);
            return;
        }
        // Unloaded before the removal below, so the archive no longer holds the file open.
        if (op.bundle) op.bundle->Unload(true);
        op.bundle = {};
        std::error_code ec;
        if (op.request) fs::remove(op.finalPath + ".part", ec);
        op.Finish(error);
    }

    // True once the operation finished.
    bool Step(BundleFetchOp& op) {
        // An operation started in frame 40 is first stepped in frame 41, so the caller has time to
        // attach to it even when the copy is cached.
        if (op.frame >= App::Current().time.frameCount) return false;
        if (!op.request) {  // cached copy
            op.bundle = AssetBundle::LoadFromFile(op.finalPath);
            op.Finish(op.bundle ? "" : "Cached bundle cannot be opened: " + op.finalPath);
            return true;
        }
        if (!op.request->IsDone()) {
            op.SetProgress(op.request->DownloadProgress());
            return false;
        }
        if (op.request->Result() != HttpResult::Success) {
            op.Finish(op.request->Error());
            return true;
        }
        // Lies in the same directory as the final file, so the rename stays within one folder.
        std::string tmp = op.finalPath + ".part";
        std::error_code ec;
        // The error code is not checked here; a missing directory shows up as a failed write
        // below.
        fs::create_directories(fs::path(op.finalPath).parent_path(), ec);
        {
            // The inner block closes the stream, so the data is on file before the bundle is
            // opened.
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f.write(op.request->Text().data(), static_cast<std::streamsize>(op.request->Text().size()));
            if (!f) {
                fs::remove(tmp, ec);
                op.Finish("Cannot write the download cache");
                return true;
            }
        }
        // Opening checks the archive and its manifest, so a body that is no bundle never gets the
        // final name.
        op.bundle = AssetBundle::LoadFromFile(tmp);
        if (!op.bundle) {
            fs::remove(tmp, ec);
            op.Finish("Invalid bundle");
            return true;
        }
        // Open under its final name: close the temporary handle, rename, reopen.
        op.bundle->Unload(true);
        fs::rename(tmp, op.finalPath, ec);
        if (ec) {
            fs::remove(tmp, ec);
            op.Finish("Cannot store the downloaded bundle");
            return true;
        }
        // The bundle must be reopened, since its path and archive handle belonged to the temporary
        // name.
        op.bundle = AssetBundle::LoadFromFile(op.finalPath);
        op.Finish(op.bundle ? "" : "Invalid bundle");
        return true;
    }

    int hook = 0;
};

}  // namespace

std::string BundleCache::NameOf(const std::string& url) {
    // Cuts at the first ? or #, then keeps what follows the last slash: "a/b/pack.zip?x=1" gives
    // "pack.zip", and a path ending in a slash gives an empty name.
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BundleCache::PathFor(const std::string& url, int version) {
    std::string name = NameOf(url);
    // Version 3 of pack.zip lies at bundles/pack.zip/3/pack.zip, so versions sit side by side and
    // the file keeps its name.
    return CacheRoot() + "/bundles/" + name + "/" + std::to_string(version) + "/" + name;
}

bool BundleCache::IsCached(const std::string& url, int version) {
    std::error_code ec;
    // A file system error counts as not cached and leads to a download.
    return fs::is_regular_file(PathFor(url, version), ec);
}

std::shared_ptr<BundleFetchOp> BundleCache::FetchOrOpen(const std::string& url, int version) {
    auto op = std::make_shared<BundleFetchOp>();
    op->url = url;
    op->finalPath = PathFor(url, version);
    op->frame = App::Current().time.frameCount;
    std::string name = NameOf(url);
    // These names would make PathFor point to a different directory level. The operation comes
    // back already finished and is never queued.
    if (name.empty() || name == "." || name == "..") {
        op->Finish("Invalid bundle URL: " + url);
        return op;
    }
    // Without a request, Step treats the operation as a cached copy.
    if (!IsCached(url, version)) {
        HttpPump::Ensure();
        op->request = HttpRequest::Get(url);
        op->request->Send();
    }
    App::Current().Service<FetchPump>().pending.push_back(op);
    return op;
}

void BundleCache::ClearCachedVersions(const std::string& bundleName) {
    if (bundleName.empty() || bundleName.find('/') != std::string::npos || bundleName == "..") return;
    std::error_code ec;
    // Errors are ignored, and a directory that does not exist is not an error.
    fs::remove_all(CacheRoot() + "/bundles/" + bundleName, ec);
}

}  // namespace eng
