/*
 * Builds a cube whose outward faces are known, then checks what appending, encoding to GLB,
 * decoding and validation do to it. Cube() makes the input and ExpectOutward() judges winding and
 * normals together, so a transform that turns faces inside out shows up at once. The expected
 * sizes rest on the cube's 24 vertices and 36 indices.
 */
#include "engine/geometry/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace dustline {
namespace {

/// A unit cube about `center`, faceted, with its faces outward: six faces of two triangles each.
MeshData Cube(Vec3 center = Vec3(0)) {
    MeshData mesh;
    const Vec3 axes[3] = {kRight, kUp, kForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n = axes[axis] * side;
            // Taking the next two axes in cyclic order makes u cross v point along the positive
            // axis; the swap for the negative side turns it round to match n.
            Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            // Clockwise seen from outside, in a left-handed space.
            if (side < 0) std::swap(u, v);
            // Taken before the corners are added, so it is the index of this face's first corner.
            // Faces share no vertices, which lets each keep a flat normal.
            auto first = std::uint32_t(mesh.positions.size());
            for (Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
                mesh.positions.push_back(center + (n + u * corner.x + v * corner.y) * 0.5f);
                mesh.uvs.push_back(corner * 0.5f + 0.5f);
                mesh.colors.push_back(Color{float(axis) / 2, side * 0.5f + 0.5f, 0.25f, 1});
            }
            // Triangle 0, 2, 1 has edges 2u + 2v and 2v before halving, whose cross product points
            // along u cross v, that is outward.
            for (std::uint32_t i : {0, 2, 1, 0, 3, 2}) mesh.indices.push_back(first + i);
        }
    }
    // Has to come last, because the normals derive from the finished positions and indices.
    mesh.RecomputeNormals();
    return mesh;
}

/// Every triangle, and every vertex normal, points away from the centre.
void ExpectOutward(const MeshData& mesh, Vec3 center) {
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]];
        Vec3 c = mesh.positions[mesh.indices[i + 2]];
        Vec3 face = glm::cross(b - a, c - a);
        // From the mesh's centre to the triangle's centroid. This serves as the outward direction
        // only for convex shapes around `center`.
        Vec3 out = (a + b + c) / 3.0f - center;
        EXPECT_GT(glm::dot(face, out), 0) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(mesh.normals[mesh.indices[i]], face), 0) << "triangle " << i / 3;
    }
}

TEST(MeshTest, CubeFacesOutwardWithFaceNormals) {
    MeshData cube = Cube();
    ExpectOutward(cube, Vec3(0));
    EXPECT_NEAR(glm::length(cube.normals[0]), 1, 1e-5f);
    Bounds bounds = cube.ComputeBounds();
    EXPECT_EQ(bounds.min, Vec3(-0.5f));
    EXPECT_EQ(bounds.max, Vec3(0.5f));
}

TEST(MeshTest, AppendPlacesAndKeepsFacesOutwardUnderMirrors) {
    const struct {
        const char* name;
        // The sign of the product of the three factors decides whether the winding must be
        // reversed: -1 and -1.5 mirror, while -2 * 1 * -1 = 2 is only a turn with stretching.
        Vec3 scale;
    } cases[] = {{"plain", Vec3(1)},
                 {"mirrored in x", Vec3(-1, 1, 1)},
                 {"mirrored twice", Vec3(-2, 1, -1)},
                 {"mirrored in y and squashed", Vec3(1, -0.5f, 3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData mesh = Cube();
        // Parts that cover the whole cube, there to show that Append drops them.
        mesh.subMeshes = {{0, 18}, {18, 18}};
        const Vec3 offset(10, 0, 0);
        mesh.Append(Cube(), ComposeMatrix(offset, AngleAxis(30, kUp), c.scale));
        EXPECT_EQ(mesh.positions.size(), 48u);
        EXPECT_EQ(mesh.indices.size(), 72u);
        EXPECT_TRUE(mesh.subMeshes.empty());
        MeshData placed;
        // The appended cube is the second half: vertices from 24 and indices from 36. Taking 24
        // off each index makes it a mesh of its own.
        placed.positions.assign(mesh.positions.begin() + 24, mesh.positions.end());
        placed.normals.assign(mesh.normals.begin() + 24, mesh.normals.end());
        for (std::size_t i = 36; i < mesh.indices.size(); ++i) placed.indices.push_back(mesh.indices[i] - 24);
        ExpectOutward(placed, offset);
        EXPECT_NEAR(placed.ComputeBounds().Center().x, 10, 1e-4f);
    }
}

TEST(MeshTest, AppendFillsAttributesThatOnePartLacks) {
    // Has positions and indices only. Appending a full cube forces the missing attributes to be
    // filled, since each attribute array must match the positions in length.
    MeshData bare;
    bare.positions = {Vec3(0), kRight, kUp};
    bare.indices = {0, 2, 1};
    MeshData mesh = bare;
    mesh.Append(Cube());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    EXPECT_EQ(mesh.colors[0], kWhite);
    // The triangle runs origin, up, right, and up cross right points backward.
    EXPECT_NEAR(glm::dot(mesh.normals[0], -kForward), 1, 1e-5f);
}

TEST(MeshTest, GlbRoundTripKeepsEverythingAndIsRepeatable) {
    MeshData mesh = Cube(Vec3(1, 2, 3));
    // Two parts that split the 36 indices after the second face, at 2 * 6 = 12.
    mesh.subMeshes = {{0, 12}, {12, 24}};
    std::string bytes = EncodeGlb(mesh);
    EXPECT_EQ(bytes.substr(0, 4), "glTF");
    EXPECT_EQ(bytes, EncodeGlb(mesh));

    MeshData back = DecodeGlb(bytes);
    ASSERT_EQ(back.positions.size(), mesh.positions.size());
    ASSERT_EQ(back.normals.size(), mesh.normals.size());
    ASSERT_EQ(back.uvs.size(), mesh.uvs.size());
    ASSERT_EQ(back.colors.size(), mesh.colors.size());
    EXPECT_EQ(back.indices, mesh.indices);
    ASSERT_EQ(back.subMeshes.size(), 2u);
    EXPECT_EQ(back.subMeshes[1].first, 12u);
    EXPECT_EQ(back.subMeshes[1].count, 24u);
    // Positions, normals and texture coordinates must come back exactly; red and green are allowed
    // a small rounding error.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        EXPECT_EQ(back.positions[i], mesh.positions[i]);
        EXPECT_EQ(back.normals[i], mesh.normals[i]);
        EXPECT_EQ(back.uvs[i], mesh.uvs[i]);
        EXPECT_NEAR(back.colors[i].r, mesh.colors[i].r, 1e-5f);
        EXPECT_NEAR(back.colors[i].g, mesh.colors[i].g, 1e-5f);
        EXPECT_EQ(back.colors[i].a, mesh.colors[i].a);
    }

    Mesh asset(back);
    EXPECT_EQ(asset.Data().subMeshes.size(), 2u);
    EXPECT_EQ(asset.GetBounds().min, Vec3(0.5f, 1.5f, 2.5f));
}

TEST(MeshTest, DamagedFilesRaiseErrorsThatNameThem) {
    const std::string good = EncodeGlb(Cube());
    std::string wrongIndex = good;
    // The last index of the file, beyond the cube's vertices.
    wrongIndex[wrongIndex.size() - 1] = char(0x7f);
    std::string wrongLength = good;
    // Bytes 8 to 11 of a GLB header hold the total length. A top byte of 0x7f claims over two
    // billion bytes.
    wrongLength[11] = char(0x7f);
    const std::string damaged[] = {"",         "glTF",      good.substr(0, good.size() / 2),
                                   wrongIndex, wrongLength, std::string(200, 'x')};
    for (const std::string& bytes : damaged) {
        EXPECT_THROW(DecodeGlb(bytes), Error) << bytes.size() << " bytes";
        try {
            Mesh::Decode({"items:Props/Barrel", bytes});
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("items:Props/Barrel.glb"), std::string::npos) << error.what();
        }
    }

    MeshData outOfRange = Cube();
    outOfRange.indices.back() = 99;
    EXPECT_THROW(Mesh{outOfRange}, Error);
    MeshData badPart = Cube();
    // Indices 30 to 41 reach beyond the 36 there are.
    badPart.subMeshes = {{30, 12}};
    EXPECT_THROW(Mesh{badPart}, Error);
}

}  // namespace
}  // namespace dustline
