Shader "Marksman/WeaponHighlight" {
    Properties {
        _Color ("Highlight Colour", Color) = (1,0.698,0.188,1)
    }
    SubShader {
        Tags { "Queue"="Geometry" }
    }
}
