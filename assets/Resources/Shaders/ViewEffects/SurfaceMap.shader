Shader "Marksman/SurfaceMap" {
    Properties {
        _SurfaceMap ("Surface Map", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue"="Geometry" }
    }
}
