Shader "Marksman/Thermal/Rock" {
    Properties {
        _ThermalRamp ("Heat Ramp", 2D) = "white" {}
        _ViewParamA ("Heat", Float) = 1
        _ViewParamB ("Ambient", Float) = 0
        _ViewParamC ("Body Heat", Float) = 1
        _ViewParamD ("Wound Heat", Float) = 0
        _ViewParamE ("Scene Heat", Float) = 0.2
    }
    SubShader {
        Tags { "Queue"="Geometry" }
    }
}
