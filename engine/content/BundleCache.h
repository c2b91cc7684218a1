#pragma once
// The versioned download cache of bundles: <cache>/bundles/<name>/<version>,
// name = the URL's last path segment without its query. A download lands in
// a temporary file and gets its final name only once it opens as a bundle.
#include <memory>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/net/HttpRequest.h"

namespace eng {

class BundleFetchOp : public BundleLoadOp {
public:
    std::shared_ptr<HttpRequest> request;
    std::string url, finalPath;
    int frame = 0;
};

namespace BundleCache {
// Needs no network.
bool IsCached(const std::string& url, int version);
// Opens a cached copy, else downloads it (progress = download fraction). An
// invalid body (a captive portal's page) fails with "Invalid bundle" and caches nothing.
std::shared_ptr<BundleFetchOp> FetchOrOpen(const std::string& url, int version);
// Deletes every cached version of that bundle name.
void ClearCachedVersions(const std::string& bundleName);
std::string NameOf(const std::string& url);
std::string PathFor(const std::string& url, int version);
}  // namespace BundleCache

}  // namespace eng
