/*
 * Implements hierarchy moves and world-space maths on top of the child lists that GameObject and
 * Scene own. World values are not cached: each call climbs the parent chain and combines the local
 * values on the way. Sibling and parent changes move the owning unique_ptr between or within
 * lists, so the object itself stays at its address. A transform without an owner acts as a lone
 * root in most queries.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::Parent() const {
    return owner && owner->parent ? owner->parent->GetTransform() : nullptr;
}

int Transform::ChildCount() const { return owner ? static_cast<int>(owner->children.size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (!owner || index < 0 || index >= ChildCount()) throw IndexOutOfRange("Transform child index out of bounds");
    return owner->children[index]->GetTransform();
}

int Transform::SiblingIndex() const {
    if (!owner) return 0;
    auto& list = owner->parent ? owner->parent->children : owner->GetScene()->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!owner) return;
    auto& list = owner->parent ? owner->parent->children : owner->GetScene()->roots;
    int from = SiblingIndex();
    // Clamping lets SetAsLastSibling pass a huge index and still land on the last slot.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto moved = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts slots after the removal: moving A to 2 in [A, B, C, D] leaves [B, C, D],
    // then gives [B, C, A, D].
    list.insert(list.begin() + to, std::move(moved));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = owner;
    if (!go) return;
    GameObject* target = newParent ? newParent->owner : nullptr;
    // Nothing to do when the parent is unchanged; a null target counts as unchanged only if the
    // object is already a scene root.
    if (target == go->parent && (target || go->scene)) return;
    // Climbs from the new parent to its root. Meeting go there would close a loop, and the parent
    // walks in this file would never end. The check comes before any change, so a throw leaves the
    // hierarchy intact.
    for (GameObject* g = target; g; g = g->parent)
        if (g == go) throw InvalidOperation("SetParent would make an object its own ancestor");

    // World values and the active state depend on the old parent, so they must be read before the
    // object is detached.
    Matrix4x4 world = LocalToWorld();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasActive = go->ActiveInHierarchy();

    // Take the object out of its current sibling list.
    std::unique_ptr<GameObject> self;
    auto& from = go->parent ? go->parent->children : go->GetScene()->roots;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == go) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    // A parented object has a null scene field, so its scene must be read while the old parent
    // link is still in place.
    Scene* sceneBefore = go->GetScene();
    go->parent = target;
    if (target) {
        go->scene = nullptr;
        target->children.push_back(std::move(self));
    } else {
        Scene* s = sceneBefore ? sceneBefore : &App::Current().ActiveScene();
        go->scene = s;
        s->roots.push_back(std::move(self));
    }

    if (worldPositionStays) {
        Transform* p = Parent();
        if (p) {
            // The old world origin, expressed in the new parent's space, becomes the local
            // position.
            localPosition = p->InverseTransformPoint(world.MultiplyPoint({0, 0, 0}));
            localRotation = Quaternion::Inverse(p->Rotation()) * worldRot;
            Vector3 ps = p->LossyScale();
            // Dividing by the parent's scale keeps the world scale: world 6 under a parent of 2
            // gives local 3. An axis where the parent's scale is 0 gets 0 instead of a division by
            // zero.
            localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition = world.MultiplyPoint({0, 0, 0});
            localRotation = worldRot;
            localScale = worldScale;
        }
    }
    bool nowActive = go->ActiveInHierarchy();
    // Moving under an inactive parent, or out of one, can flip the effective state; the change is
    // passed on only once the new links and local values are set.
    if (wasActive != nowActive) go->SetActiveHierarchy(nowActive);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: if two children are
        // called "a" and only the second has "b", "a/b" gives null.
        for (auto& child : cur->owner->children)
            if (child->Name() == part) {
                next = child->GetTransform();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::Root() const {
    const GameObject* g = owner;
    while (g && g->parent) g = g->parent;
    return g ? g->GetTransform() : nullptr;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

Matrix4x4 Transform::LocalToWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    Transform* p = Parent();
    return p ? p->LocalToWorld() * local : local;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 pos) {
    Transform* p = Parent();
    // Goes through the virtual setter, so an override in a subclass sees world-space moves too.
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = Parent();
    localRotation = p ? Quaternion::Inverse(p->Rotation()) * q : q;
}

Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    // Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
    // only approximates the real matrix.
    return p ? Vector3::Scale(p->LossyScale(), localScale) : localScale;
}

}  // namespace eng
