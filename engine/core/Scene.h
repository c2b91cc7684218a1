/*
 * Keeps a named list of root objects, owned through unique_ptr. Outside code can only read the
 * list; the friend classes edit it directly, as Transform does when it reparents or reorders an
 * object.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A scene owns its root objects, in order.
class Scene {
public:
    explicit Scene(std::string n, bool persistent = false) : name(std::move(n)), isPersistent(persistent) {}
    const std::string& Name() const { return name; }
    bool IsPersistent() const { return isPersistent; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }

private:
    friend class GameObject;
    friend class Transform;
    friend class App;
    std::string name;
    bool isPersistent;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace eng
