#pragma once
// The materials a renderer draws with when content names none. Made once per engine context.
namespace bh {

class Material;

class DefaultMaterials {
public:
    static const Material& Lit();       // white, lit, opaque (meshes)
    static const Material& Sprite();    // white, unlit, blended, two-sided
    static const Material& Text();      // as Sprite, for glyphs
    static const Material& Particle();  // as Sprite, for particles and trails
};

}  // namespace bh
