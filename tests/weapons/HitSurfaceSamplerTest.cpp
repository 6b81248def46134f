#include "weapons/HitSurfaceSampler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Texture2D.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::HitSurfaceSampler;
using Material = HitSurfaceSampler::SurfaceMaterial;
using Surface = HitSurfaceSampler::SurfaceColour;

const Color kRed(1.0f, 0.0f, 0.0f);
const Color kGreen(0.0f, 1.0f, 0.0f);
const Color kBlue(0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f);

Surface Key(const char* name, const Color& colour) {
    Surface surface;
    surface.name = name;
    surface.colour = colour;
    return surface;
}

class HitSurfaceSamplerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 4 x 4, white (no key) but for a green first column, a red last column,
        // and a blue and a red pixel side by side in row 2.
        map = std::make_unique<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
        map->set_wrapMode(engine::TextureWrapMode::Repeat);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) map->SetPixel(x, y, x == 0 ? kGreen : x == 3 ? kRed : kWhite);
        map->SetPixel(1, 2, kBlue);
        map->SetPixel(2, 2, kRed);

        Material mapped;
        mapped.name = "ground";
        mapped.colour = kBlack();
        mapped.map = map.get();
        mapped.children = {Key("metal", kRed), Key("wood", kGreen), Key("stone", kBlue)};
        Material plain;
        plain.name = "water";
        plain.colour = Color(0.0f, 0.0f, 0.5f);
        sampler = engine::GameObject::Create("Rock")->AddComponent<HitSurfaceSampler>();
        sampler->set_MaterialEntries({mapped, plain});
    }
    static Color kBlack() { return Color(0.0f, 0.0f, 0.0f); }

    std::unique_ptr<engine::Texture2D> map;
    HitSurfaceSampler* sampler = nullptr;
};

TEST_F(HitSurfaceSamplerTest, SurfaceNamesAtTextureCoordinates) {
    struct Case {
        int material;
        float u, v;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0.1f, 0.1f, "wood"},     // the pixel itself
        {0, 0.9f, 0.6f, "metal"},
        {0, 0.375f, 0.375f, "stone"},  // white pixel: first key of its block, (1,2) before (2,2)
        {0, 0.6f, 0.1f, ""},           // neither the pixel nor its block
        {0, 1.0f, 0.5f, "wood"},       // u = 1 wraps to the first column: the map repeats
        {0, 1.3f, 0.6f, "stone"},      // a tiled coordinate reads the repeated pixel (1, 2)
        {0, 0.375f, 1.0f, "stone"},    // v = 1: the block at the top edge stays inside the map
        {0, 0.0f, 0.0f, "wood"},
        {1, 0.6f, 0.1f, "water"},      // no map: the material's own name anywhere
        {2, 0.5f, 0.5f, ""},           // no such material
        {-1, 0.5f, 0.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.material) + " " + std::to_string(c.u) + " " + std::to_string(c.v));
        EXPECT_EQ(sampler->GetSurfaceName(c.material, c.u, c.v), c.expected);
    }
    EXPECT_EQ(sampler->GetSurfaceName(0.1f, 0.1f), "wood");
    map->set_wrapMode(engine::TextureWrapMode::Clamp);  // now past the edge reads the last column
    EXPECT_EQ(sampler->GetSurfaceName(0, 1.0f, 0.5f), "metal");
    EXPECT_EQ(sampler->GetSurfaceName(0, 1.3f, 0.6f), "metal");
}

TEST_F(HitSurfaceSamplerTest, OnePixelMapsReadTheirOnlyPixel) {
    engine::Texture2D tiny(1, 1, engine::TextureFormat::RGBA32, false);
    tiny.SetPixel(0, 0, kWhite);
    Material material;
    material.map = &tiny;
    material.children = {Key("snow", kWhite)};
    EXPECT_EQ(HitSurfaceSampler::FindChildIndex(&material, 1.0f, 1.0f), 0);
    tiny.SetPixel(0, 0, kRed);
    EXPECT_EQ(HitSurfaceSampler::FindChildIndex(&material, 0.5f, 0.5f), -1);
    EXPECT_EQ(HitSurfaceSampler::FindChildIndex(nullptr, 0.5f, 0.5f), -1);
}

TEST_F(HitSurfaceSamplerTest, ColourMatchingIgnoresAlphaAndAllowsNoTolerance) {
    const std::vector<Surface> keys = {Key("a", kRed), Key("grey", Color(0.5f, 0.5f, 0.5f, 1.0f))};
    EXPECT_EQ(HitSurfaceSampler::FindColourIndex(keys, Color(0.5f, 0.5f, 0.5f, 0.2f)), 1);
    EXPECT_EQ(HitSurfaceSampler::FindColourIndex(keys, Color(0.5f, 0.5f, 0.50001f, 1.0f)), -1);
    EXPECT_EQ(HitSurfaceSampler::FindNearestColourIndex(keys, Color(0.4f, 0.4f, 0.4f, 0.0f)), 1);
    EXPECT_EQ(HitSurfaceSampler::FindNearestColourIndex(std::vector<Surface>{}, kRed), -1);
    // a tie keeps the first
    const std::vector<Surface> tied = {Key("r", kRed), Key("g", kGreen)};
    EXPECT_EQ(HitSurfaceSampler::FindNearestColourIndex(tied, Color(0.5f, 0.5f, 0.0f)), 0);
}

TEST_F(HitSurfaceSamplerTest, VertexColoursAreWeightedByNearnessAndBadTrianglesGiveBlack) {
    engine::Mesh mesh;
    mesh.set_vertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    mesh.set_triangles({0, 1, 2});
    EXPECT_EQ(HitSurfaceSampler::GetVertexColour(&mesh, 0, Vector3::zero), kBlack());  // no colours
    mesh.set_colors({kRed, kGreen, kBlue});
    const Color atFirst = HitSurfaceSampler::GetVertexColour(&mesh, 0, Vector3::zero);
    EXPECT_FLOAT_EQ(atFirst.r, 0.5f);
    EXPECT_FLOAT_EQ(atFirst.g, 0.25f);
    EXPECT_FLOAT_EQ(atFirst.b, 0.25f);
    EXPECT_FLOAT_EQ(atFirst.a, 1.0f);
    for (int bad : {1, 7, -1}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(HitSurfaceSampler::GetVertexColour(&mesh, bad, Vector3::zero), kBlack());
    }
    // At the red vertex (0.5, 0.25, 0.25) the black key is nearer (0.375) than the
    // dark blue one (0.4375); at the blue vertex (0.25, 0.25, 0.5) the dark blue one is.
    EXPECT_EQ(sampler->FindMaterialIndex(&mesh, 0, Vector3::zero), 0);
    EXPECT_EQ(sampler->FindMaterialIndex(&mesh, 0, Vector3(0.0f, 1.0f, 0.0f)), 1);
    // Equal distances keep the lower index.
    Material twin = sampler->get_MaterialEntries()[1];
    sampler->set_MaterialEntries({twin, twin});
    EXPECT_EQ(sampler->FindMaterialIndex(&mesh, 0, Vector3(0.0f, 1.0f, 0.0f)), 0);
    EXPECT_EQ(sampler->FindMaterialIndex(&mesh, 5, Vector3::zero), 0);  // black: the nearest is (0, 0, 0.5)
    sampler->set_MaterialEntries({});
    EXPECT_EQ(sampler->FindMaterialIndex(&mesh, 0, Vector3::zero), -1);
}

TEST_F(HitSurfaceSamplerTest, SingleSurfacesNameEveryHitAndClonesAreDeep) {
    EXPECT_TRUE(sampler->HasSurfaceName("stone"));
    EXPECT_FALSE(sampler->HasSurfaceName("water"));  // a material's own name is no child
    std::vector<Material> copy = sampler->CloneMaterialEntries();
    copy[0].children[0].name = "changed";
    EXPECT_TRUE(sampler->HasSurfaceName("metal"));
    EXPECT_EQ(copy[0].map.get(), map.get());

    sampler->set_MaterialEntries(HitSurfaceSampler::MakeSingleSurface("flesh"));
    engine::Mesh mesh;
    mesh.set_vertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    mesh.set_triangles({0, 1, 2});
    const int material = sampler->FindMaterialIndex(&mesh, 0, Vector3(0.2f, 0.2f, 0.0f));
    EXPECT_EQ(material, 0);
    EXPECT_EQ(sampler->GetSurfaceName(material, 0.7f, 0.3f), "flesh");
    EXPECT_TRUE(sampler->HasSurfaceName("flesh"));
}

}  // namespace
