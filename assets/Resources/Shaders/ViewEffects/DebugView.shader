Shader "Marksman/DebugView" {
    Properties {
        _ViewParamC ("Tint", Float) = 1
    }
    SubShader {
        Tags { "Queue"="Geometry" }
    }
}
