/*
 * Stores position, rotation and scale as local values and derives the world values from them
 * through the parent chain. World setters convert their argument into the parent's space and write
 * the local fields, so moving a parent moves its whole subtree without touching the children's
 * data.
 */
#pragma once
// Position, rotation and scale relative to the parent; the hierarchy itself
// lives in GameObject (it owns its children) and is reached from here.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace eng {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    Transform* Parent() const;
    // With worldPositionStays the local values are recomputed to hold the object in place; without
    // it they are kept, so the object takes up the same offset under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;  // IndexOutOfRange
    int SiblingIndex() const;
    void SetSiblingIndex(int index);       // clamps to [0, count - 1]
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Relative path "a/b/c"; includes inactive children.
    Transform* Find(const std::string& path) const;
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 LocalPosition() const { return localPosition; }
    // Virtual so that subclasses can react to or redirect position changes.
    virtual void SetLocalPosition(Vector3 p) { localPosition = p; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q) { localRotation = q; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) { localScale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorld() const;
    // Rebuilt and inverted on every call; keep the matrix when converting many points.
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint(p); }

protected:
    Vector3 localPosition;
    Quaternion localRotation;
    // Scale must start at one: a zero default would collapse the object and its subtree.
    Vector3 localScale{1, 1, 1};
};

}  // namespace eng
