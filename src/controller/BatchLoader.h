#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace controller {

// The batch file loader as the setup controller and the views use it: named loaders of XML,
// text, image and sound items, reachable by name for the whole run. The platform's loader
// stands behind it; tests put a double in its place.
class BatchLoader {
public:
    enum class Kind { XML, TEXT, IMAGE, SOUND };

    // Bounds on an item from outside, such as a picture that a server names; zero is none.
    struct Limits {
        std::size_t maxBytes = 0;
        double timeoutSeconds = 0;
        // Pictures wider or taller are refused before they are decoded.
        int maxSide = 0;
        // Only http(s) addresses, never a file.
        bool webOnly = false;
    };

    struct Item {
        std::string id;
        // Relative to the app's folder, or a web address.
        std::string address;
        Kind kind;
        Limits limits = {};
    };

    // Exactly one of the first two is called, later, on the app's thread. The error text says
    // what failed; a security failure (a refused address) is flagged as such. With
    // `onItemFailed` set, an item that fails is reported there and left out, and the batch
    // completes with the rest.
    struct Handlers {
        std::function<void()> onComplete;
        std::function<void(const std::string& error, bool securityError)> onError;
        std::function<void(const std::string& itemId, const std::string& error)> onItemFailed = {};
    };

    virtual ~BatchLoader() = default;

    // Starts a loader of that name with every item at once. A loader of the same name that
    // is still registered is released first, and its handlers are never called.
    virtual void start(const std::string& loaderName, std::vector<Item> items, Handlers handlers) = 0;
    // The text of a loaded XML or text item; none when there is no such loader or item.
    virtual std::optional<std::string> getText(const std::string& loaderName, const std::string& itemId,
                                               bool remove) = 0;
    // A loaded picture or sound, in the platform's own type; empty when absent.
    virtual std::any getContent(const std::string& loaderName, const std::string& itemId, bool remove) = 0;
    // The ids of the loaded items of a loader, in item order.
    virtual std::vector<std::string> itemIds(const std::string& loaderName) const = 0;
    virtual bool hasLoader(const std::string& loaderName) const = 0;
    // Drops the loader and whatever it still holds; a load still running is abandoned.
    virtual void release(const std::string& loaderName) = 0;

    // The app's loader: the platform's, unless a test puts a double in its place; none
    // restores the platform's.
    static BatchLoader* instance();
    static void setInstance(std::unique_ptr<BatchLoader> loader);
};

} // namespace controller
