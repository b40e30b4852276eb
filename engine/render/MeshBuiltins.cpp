/*
 * Builds the primitive meshes from a name and JSON parameters. BuildBuiltinMesh picks the shape
 * and wraps the JSON in Params, which checks the keys at once and a value when the shape asks for
 * it. Flat shapes fill a Builder through Grid, round ones go through Lathe on top of Grid, and the
 * cylinder adds two Caps. Finish then moves the collected arrays into a Mesh. The shapes here read
 * their parameters before adding geometry, so bad input throws before a vertex is made.
 */
#include "engine/render/MeshBuiltins.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/math/Mathf.h"
#include "engine/render/HumanoidBody.h"
#include "engine/render/Mesh.h"

// Every surface is laid out as a grid seen from outside: u to the right, v up.
// The triangles (p00, p01, p11) and (p00, p11, p10) then wind clockwise from the
// front, as the renderer expects.

namespace engine {

namespace {

// Collects vertices and triangles for one mesh. The three vertex arrays grow together in Add, so
// one index addresses the position, normal and uv of the same vertex. Several Grid and Cap calls
// can append to one Builder.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
    // (cols + 1) x (rows + 1) vertices from vertex(i, j).
    void Grid(int cols, int rows, const std::function<void(int, int)>& vertex) {
        // Index of this grid's first vertex, taken before the callback runs, so a grid can follow
        // earlier geometry. The callback must add exactly one vertex per call; at() computes
        // indices from that count. With cols = 24, vertex (2, 1) is first + 1 * 25 + 2 = first +
        // 27.
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= cols; ++i) {
                vertex(i, j);
            }
        }
        const auto at = [&](int i, int j) {
            return first + static_cast<std::uint32_t>(j * (cols + 1) + i);
        };
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
                Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
            }
        }
    }
    // Call it once, as the last step: the vertex arrays are moved out and the Builder is left
    // without usable contents.
    std::unique_ptr<Mesh> Finish(std::string_view name) {
        auto mesh = std::make_unique<Mesh>();
        mesh->name = std::string(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(triangles, 0);
        // With at most 65535 vertices the highest index is 65534, which fits 16 bits. Larger
        // meshes are reachable: a sphere with 1024 segments and 1024 rings has 1025 * 1025 =
        // 1050625 vertices.
        if (mesh->vertexCount() <= 65535) {
            mesh->SetIndexFormat(IndexFormat::UInt16);
        }
        mesh->RecalculateBounds();
        mesh->RecalculateTangents();
        return mesh;
    }
};

// Reads the parameters of one primitive, rejecting unknown names.
class Params {
public:
    // A misspelt or unsupported key fails here instead of silently giving the default. Only the
    // reference to the JSON is kept, so the JSON must outlive this object.
    Params(std::string_view mesh, const nlohmann::json& json, std::set<std::string> known)
        : json_(json) {
        for (const auto& [key, value] : json.items()) {
            if (!known.count(key)) {
                throw std::invalid_argument("unknown parameter '" + key + "' of built-in mesh '" +
                                            std::string(mesh) + "'");
            }
        }
    }
    float Positive(const char* name, float fallback) const {
        // The lookup on a const JSON object must not be made with a missing key, so contains() has
        // to come first. The fallback is returned unchecked.
        if (!json_.contains(name)) {
            return fallback;
        }
        const std::optional<float> value = detail::CheckedFloat<float>(json_[name]);
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // rejected along with zero and negatives.
        if (!value || !(*value > 0.0f)) {
            throw std::invalid_argument(std::string(name) + " must be a finite number > 0");
        }
        return *value;
    }
    int Count(const char* name, int fallback, int minimum) const {
        if (!json_.contains(name)) {
            return fallback;
        }
        const std::optional<int> value = detail::CheckedInteger<int>(json_[name]);
        // The upper limit bounds the vertex count, which for a grid grows with the product of two
        // such values.
        if (!value || *value < minimum || *value > 1024) {
            throw std::invalid_argument(std::string(name) + " must be an integer in [" +
                                        std::to_string(minimum) + ", 1024]");
        }
        return *value;
    }
    Vector3 Size(const char* name, Vector3 fallback) const {
        if (!json_.contains(name)) {
            return fallback;
        }
        const auto& value = json_[name];
        if (value.is_number()) {
            // Reads the same key again to share the scalar check. The key is known to exist, so
            // the 1.0f fallback is not used.
            const float s = Positive(name, 1.0f);
            return {s, s, s};
        }
        if (!value.is_array() || value.size() != 3) {
            throw std::invalid_argument(std::string(name) + " must be a number or [x, y, z]");
        }
        Vector3 size;
        for (int i = 0; i < 3; ++i) {
            const std::optional<float> c =
                detail::CheckedFloat<float>(value[static_cast<std::size_t>(i)]);
            if (!c || !(*c > 0.0f)) {
                throw std::invalid_argument(std::string(name) +
                                            " components must be finite and > 0");
            }
            size[i] = *c;
        }
        return size;
    }

private:
    const nlohmann::json& json_;
};

// Each face gets its own four corners, 24 vertices in all, because the three faces meeting at a
// corner need different normals and uv.
std::unique_ptr<Mesh> Cube(const Params& p) {
    const Vector3 half = p.Size("size", Vector3::one()) * 0.5f;
    struct Face {
        Vector3 normal, u, v; // u right and v up, seen from outside
    };
    // In each row the cross product v x u equals the normal. Swapping or negating one axis alone
    // would turn the face inside out.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    Builder b;
    for (const Face& f : faces) {
        b.Grid(1, 1, [&](int i, int j) {
            const float u = static_cast<float>(i), v = static_cast<float>(j);
            // Maps u and v from 0..1 to -1..1 and steps out along the normal, giving a corner of a
            // cube of side 2. With size [2, 4, 6], half is (1, 2, 3); on the first face i = 1, j =
            // 0 gives (1, -1, -1), scaled to (1, -2, -3).
            const Vector3 corner = f.normal + f.u * (u * 2.0f - 1.0f) + f.v * (v * 2.0f - 1.0f);
            b.Add(Vector3::Scale(corner, half), f.normal, {u, v});
        });
    }
    return b.Finish("cube");
}

// A surface of revolution about y; profile(j) gives radius, height and the
// (radial, vertical) normal of ring j, bottom to top.
struct Ring {
    float radius, y, normalRadial, normalY, v;
};
// Here rings counts the bands between rings, so profile receives 0 to rings inclusive. It is
// called again for every vertex of a ring and must return the same values each time.
void Lathe(Builder& b, int segments, int rings, const std::function<Ring(int)>& profile) {
    b.Grid(segments, rings, [&](int i, int j) {
        const Ring r = profile(j);
        // The last column lies on the first one again, at u = 1 instead of 0. The doubled seam
        // lets a texture run once around without its last strip jumping back to 0.
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float phi = u * 2.0f * Mathf::PI;
        const float c = Mathf::Cos(phi), s = Mathf::Sin(phi);
        b.Add({r.radius * c, r.y, r.radius * s},
              Vector3(r.normalRadial * c, r.normalY, r.normalRadial * s).normalized(), {u, r.v});
    });
}

// A flat disc at height y facing up (+y) or down.
void Cap(Builder& b, int segments, float radius, float y, bool up) {
    const Vector3 n(0, up ? 1.0f : -1.0f, 0);
    // The cap has its own centre and rim vertices, since the side of the cylinder needs radial
    // normals at the same points.
    const std::uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    // The rim's first point is repeated at the end, so k + 1 below stays valid for the last
    // triangle without wrapping around.
    for (int i = 0; i <= segments; ++i) {
        const float phi = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        const float c = Mathf::Cos(phi), s = Mathf::Sin(phi);
        b.Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t k = first + static_cast<std::uint32_t>(i);
        if (up) {
            // The angle runs from +x towards +z, which is counter-clockwise seen from above, so
            // the upward cap takes the rim points in reverse order.
            b.Triangle(center, k + 1, k);
        } else {
            b.Triangle(center, k, k + 1);
        }
    }
}

std::unique_ptr<Mesh> Sphere(const Params& p) {
    const float radius = p.Positive("radius", 0.5f);
    const int segments = p.Count("segments", 24, 3);
    // At least two bands are needed: with one, both rings would be poles and the surface would
    // have no area.
    const int rings = p.Count("rings", 16, 2);
    Builder b;
    Lathe(b, segments, rings, [&](int j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        // Latitude from -90 degrees at the bottom pole to +90 at the top. With 16 rings, j = 8
        // gives v = 0.5 and theta = 0, the equator. Cosine and sine serve both as the scaled
        // position and as the unit normal.
        const float theta = (v - 0.5f) * Mathf::PI;
        const float c = Mathf::Cos(theta), s = Mathf::Sin(theta);
        return Ring{radius * c, radius * s, c, s, v};
    });
    return b.Finish("sphere");
}

std::unique_ptr<Mesh> Capsule(const Params& p) {
    const float radius = p.Positive("radius", 0.5f);
    // The height includes both caps, so it cannot be less than the diameter. Radius 0.5 with
    // height 0.6 is raised to 1.0, which makes halfBody 0 and the shape a sphere.
    const float height = Mathf::Max(p.Positive("height", 2.0f), 2.0f * radius);
    const int segments = p.Count("segments", 24, 3);
    const int rings = p.Count("rings", 8, 1);
    const float halfBody = height * 0.5f - radius;
    Builder b;
    // Rings 0..rings are the lower cap, rings+1..2*rings+1 the upper one; the
    // quads between the two middle rings make the cylindrical body.
    Lathe(b, segments, 2 * rings + 1, [&](int j) {
        const bool upper = j > rings;
        const int k = upper ? j - rings - 1 : j;
        // Lower rings sweep -90 to 0 degrees, upper ones 0 to +90. With 8 rings, j = 8 and j = 9
        // both have theta = 0 but sit at -halfBody and +halfBody, so the body between them is
        // straight with horizontal normals.
        const float theta = (static_cast<float>(k) / static_cast<float>(rings) + (upper ? 0 : -1)) *
                            0.5f * Mathf::PI;
        const float c = Mathf::Cos(theta), s = Mathf::Sin(theta);
        const float y = radius * s + (upper ? halfBody : -halfBody);
        // v follows the height, not the ring number. With the defaults the body runs from y = -0.5
        // to 0.5, so v = 0.25 to 0.75.
        return Ring{radius * c, y, c, s, (y + height * 0.5f) / height};
    });
    return b.Finish("capsule");
}

std::unique_ptr<Mesh> Cylinder(const Params& p) {
    const float radius = p.Positive("radius", 0.5f);
    const float half = p.Positive("height", 2.0f) * 0.5f;
    const int segments = p.Count("segments", 24, 3);
    Builder b;
    Lathe(b, segments, 1, [&](int j) {
        return Ring{radius, j ? half : -half, 1.0f, 0.0f, static_cast<float>(j)};
    });
    Cap(b, segments, radius, half, true);
    Cap(b, segments, radius, -half, false);
    return b.Finish("cylinder");
}

std::unique_ptr<Mesh> Plane(const Params& p) {
    const float width = p.Positive("width", 10.0f);
    const float length = p.Positive("length", 10.0f);
    const int segments = p.Count("segments", 10, 1);
    Builder b;
    // The same segment count divides both directions; the default 10 gives 121 vertices and 200
    // triangles.
    b.Grid(segments, segments, [&](int i, int j) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float v = static_cast<float>(j) / static_cast<float>(segments);
        b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * length}, Vector3::up(), {u, v});
    });
    return b.Finish("plane");
}

std::unique_ptr<Mesh> Quad(const Params& p) {
    const float width = p.Positive("width", 1.0f);
    const float height = p.Positive("height", 1.0f);
    Builder b;
    b.Grid(1, 1, [&](int i, int j) {
        const float u = static_cast<float>(i), v = static_cast<float>(j);
        // Faces -z: x to the right and y up is how the quad looks to a viewer on the negative z
        // side.
        b.Add({(u - 0.5f) * width, (v - 0.5f) * height, 0}, Vector3::back(), {u, v});
    });
    return b.Finish("quad");
}

} // namespace

// Names match exactly, including case. The set passed to Params must list each key its shape
// reads, or a valid key would be rejected.
std::unique_ptr<Mesh> BuildBuiltinMesh(std::string_view name, const nlohmann::json& params) {
    if (name == "cube") {
        return Cube(Params(name, params, {"size"}));
    }
    if (name == "sphere") {
        return Sphere(Params(name, params, {"radius", "segments", "rings"}));
    }
    if (name == "capsule") {
        return Capsule(Params(name, params, {"radius", "height", "segments", "rings"}));
    }
    if (name == "cylinder") {
        return Cylinder(Params(name, params, {"radius", "height", "segments"}));
    }
    if (name == "plane") {
        return Plane(Params(name, params, {"width", "length", "segments"}));
    }
    if (name == "quad") {
        return Quad(Params(name, params, {"width", "height"}));
    }
    if (name == "humanoid") {
        return BuildHumanoidMesh(Params(name, params, {"segments"}).Count("segments", 1, 1));
    }
    throw std::invalid_argument("unknown built-in mesh '" + std::string(name) +
                                "' (cube, sphere, capsule, cylinder, plane, quad, humanoid)");
}

} // namespace engine
